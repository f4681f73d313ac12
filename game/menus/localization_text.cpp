/*
 * Looks up a text by id, optionally capitalizes it, turns its markers into line breaks and writes
 * it to the label. ToUpper decodes UTF-8 into code points, maps each through UpperOf and encodes
 * it again with Append; it keeps no state, so other screens can call it directly.
 */
#include "game/menus/localization_text.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/scene/reflector.hpp"
#include "engine/ui/text.hpp"
#include "game/menus/game_localization.hpp"

namespace game {

namespace {

char32_t UpperOf(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  // Maps é (0xE9) to É (0xC9); 0xF7 is the division sign, which has no capital.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  // The capital of ÿ lies outside Latin-1, so the fixed offset does not reach it.
  if (c == 0xFF) return 0x178;
  // Latin Extended-A pairs its letters upper then lower, except in two runs where the pairs start one
  // place later (Ł ł, Ń ń and Ź ź, Ż ż among them).
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c % 2 == 1) ? c - 1 : c;
  // Here the even code is the small letter: ł (0x142) becomes Ł (0x141).
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  // This row lies 0x50 above its capitals, not 0x20: ё (0x451) becomes Ё (0x401).
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  // The excluded codes are a sign and combining marks, which have no case.
  if (c >= 0x460 && c <= 0x4FF && c != 0x482 && (c < 0x483 || c > 0x489)) return (c % 2 == 1) ? c - 1 : c;
  return c;
}

// Writes the shortest UTF-8 form: 0x142 becomes the bytes 0xC5 0x82.
void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string LocalizationText::ToUpper(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    int length = byte < 0x80           ? 1
                 : (byte >> 5) == 0x6  ? 2
                 : (byte >> 4) == 0xE  ? 3
                 : (byte >> 3) == 0x1E ? 4
                                       : 0;
    // Also catches a sequence cut off by the end of the string, before the loop below would read
    // past it.
    if (length == 0 || i + length > utf8.size()) {
      // Not UTF-8: keep the byte as it is rather than lose text.
      out += utf8[i++];
      continue;
    }
    // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four.
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    Append(out, UpperOf(c));
    i += length;
  }
  return out;
}

void LocalizationText::OnEnable() {
  std::string t = GameLocalization::GetCL(cId);
  if (toUpper) t = ToUpper(t);
  // Going byte by byte cannot split a letter, since the bytes of multi-byte UTF-8 characters are
  // all 0x80 or above.
  for (char& ch : t)
    if (ch == '^') ch = '\n';
  if (t.empty()) return;
  if (auto* label = gameObject().GetComponent<fc::Text>()) label->text = t;
}

void LocalizationText::Reflect(fc::Reflector<LocalizationText>& r) {
  r.Field("cId", &LocalizationText::cId).Field("toUpper", &LocalizationText::toUpper);
}

}  // namespace game
