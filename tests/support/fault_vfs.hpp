#pragma once

namespace fc::testing {

// A file layer for SQLite over the system's own that fails on demand, the way a full disk or a file
// without write permission would, whoever runs the test (root included). Installed once as SQLite's
// default, it passes everything through until a fault is switched on.
struct FaultVfs {
  // Every write, truncation and size change of any file fails with SQLITE_FULL, as on a full disk.
  bool diskFull = false;
  // Database files open as read-only, as a file without write permission does.
  bool readOnlyFiles = false;

  // The one instance, registered as SQLite's default file layer on first use.
  static FaultVfs& Installed();
};

// Switches the faults off at the end of a scope, so that a failed assertion cannot leak one into the
// next test.
class FaultScope {
 public:
  // Installs the layer before anything is opened: a connection keeps the layer it was opened with.
  FaultScope() { FaultVfs::Installed(); }
  FaultScope(const FaultScope&) = delete;
  FaultScope& operator=(const FaultScope&) = delete;
  ~FaultScope() { FaultVfs::Installed() = FaultVfs{}; }
  FaultVfs* operator->() { return &FaultVfs::Installed(); }
};

}  // namespace fc::testing
