/*
 * Puts a forwarding layer between SQLite and the platform's default VFS, able to act out a full
 * disk or a write-protected database. Installed() fills in the layer and registers it; SQLite then
 * calls Open for its files, which opens the base layer's file and attaches kMethods. Later calls
 * on that file arrive at the functions in that table, which unwrap it with Real and forward. The
 * switches in the shared faults object are read at call time, so diskFull also affects files
 * already open, while readOnlyFiles matters only during Open.
 */
#include "support/fault_vfs.hpp"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>

namespace fc::testing {

namespace {

FaultVfs faults;
// Null until Installed() has run, which is also how it knows whether to register.
sqlite3_vfs* base = nullptr;
// SQLite keeps a pointer to this after registration, so it needs static lifetime.
sqlite3_vfs layer;

// Our file: the header SQLite sees, followed by the base layer's own file object.
struct FaultFile {
  // Must stay the first member: SQLite passes a pointer to it, and Real casts that back to the
  // whole FaultFile.
  sqlite3_file header;
  sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<FaultFile*>(f)->real;
}

// Frees no memory, because the base file object lies inside the block SQLite allocated for ours.
int Close(sqlite3_file* f) {
  sqlite3_file* real = Real(f);
  return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
  // Returns before reaching the base layer, so a refused write leaves the file unchanged.
  if (faults.diskFull) return SQLITE_FULL;
  return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (faults.diskFull) return SQLITE_FULL;
  return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  // Growing a file ahead of writes is a write too.
  if (faults.diskFull && op == SQLITE_FCNTL_SIZE_HINT) return SQLITE_FULL;
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
  return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
  return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
}

// Entries are matched by position, so their order must follow sqlite3_io_methods. Version 3 tells
// SQLite that the shared-memory and Fetch entries are present.
const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* file = reinterpret_cast<FaultFile*>(f);
  // The base object starts right after ours: with a 16-byte FaultFile and a 120-byte base object,
  // szOsFile is 136 and real points at byte 16.
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  std::memset(file->real, 0, static_cast<size_t>(base->szOsFile));
  // SQLite calls xClose only when pMethods is set, so it stays null until the base open succeeds.
  file->header.pMethods = nullptr;
  const bool mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
  // Journals and temporary files keep their flags. For a database, 0x106 (main, create,
  // read-write) becomes 0x101, so a missing file is not created either.
  if (faults.readOnlyFiles && mainDatabase && (flags & SQLITE_OPEN_READWRITE) != 0) {
    // What the system's layer does when the file refuses writing: open it for reading and say so.
    flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
  }
  int resultFlags = 0;
  const int code = base->xOpen(base, name, file->real, flags, &resultFlags);
  // SQLite may pass a null outFlags; otherwise this is how it learns that the file came back
  // read-only.
  if (outFlags != nullptr) *outFlags = resultFlags;
  if (code == SQLITE_OK) file->header.pMethods = &kMethods;
  return code;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  return base->xDelete(base, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return base->xAccess(base, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return base->xFullPathname(base, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
  return base->xDlOpen(base, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
  base->xDlError(base, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
  return base->xDlSym(base, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
  base->xDlClose(base, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
  return base->xRandomness(base, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
  return base->xSleep(base, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
  return base->xCurrentTime(base, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
  return base->xGetLastError != nullptr ? base->xGetLastError(base, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return base->xCurrentTimeInt64(base, out);
}

}  // namespace

FaultVfs& FaultVfs::Installed() {
  // The lookup must happen once, before registering: afterwards the default is this layer, and
  // base would point to itself and recurse without end.
  if (base == nullptr) {
    base = sqlite3_vfs_find(nullptr);
    layer = sqlite3_vfs{};
    layer.iVersion = 2;
    layer.szOsFile = static_cast<int>(sizeof(FaultFile)) + base->szOsFile;
    layer.mxPathname = base->mxPathname;
    layer.zName = "firecrew-fault";
    layer.xOpen = Open;
    layer.xDelete = Delete;
    layer.xAccess = Access;
    layer.xFullPathname = FullPathname;
    layer.xDlOpen = DlOpen;
    layer.xDlError = DlError;
    layer.xDlSym = DlSym;
    layer.xDlClose = DlClose;
    layer.xRandomness = Randomness;
    layer.xSleep = Sleep;
    layer.xCurrentTime = CurrentTime;
    layer.xGetLastError = GetLastError;
    layer.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes this the default for connections that name no VFS.
    if (sqlite3_vfs_register(&layer, 1) != SQLITE_OK) std::abort();
  }
  return faults;
}

}  // namespace fc::testing
