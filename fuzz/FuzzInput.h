// How a fuzz input becomes a project file. A target gives a list of valid
// project files (its bases); byte 0 picks the mode:
//   even:         the remaining bytes are a whole file;
//   ...01 (odd):  byte 1 picks a base, bytes 2..5 give an offset into it,
//                 and the rest overwrites it from there (so that small inputs
//                 reach every group of a full-length file);
//   ...11:        byte 1 picks a base, and every further 4 bytes change one
//                 numeric line of it in place (see EditNumber), so that
//                 values keep their lines and reach the evaluation.
// The inputs stay small whatever the size of a project file.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace clt::fuzz {

// A valid project file and where its numeric lines lie.
struct Base {
  explicit Base(std::string file) : bytes(std::move(file)) {
    for (size_t at = 0; at < bytes.size();) {
      size_t end = bytes.find("\r\n", at);
      if (end == std::string::npos) end = bytes.size();
      const std::string line = bytes.substr(at, end - at);
      if (IsNumber(line)) {
        numeric.push_back({at, end});
        // Zero-free numbers are the values in use (coordinates of entries,
        // counts, heights): most edits go there.
        if (std::strtold(line.c_str(), nullptr) != 0) inUse.push_back({at, end});
      }
      at = end + 2;
    }
    if (inUse.empty()) inUse = numeric;
  }
  static bool IsNumber(const std::string& s) {
    if (s.empty() || s.size() > 40) return false;
    char* end = nullptr;
    std::strtold(s.c_str(), &end);
    return end == s.c_str() + s.size() && s.find_first_not_of("+-.0123456789") == std::string::npos;
  }
  struct Span {
    size_t from, to;
  };
  std::string bytes;
  std::vector<Span> numeric, inUse;
};

// A project file read from disk; a missing file stops the target at once
// (the fuzzer would otherwise run on nothing).
inline std::string ProjectFromDisk(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "fuzz: cannot read the base project %s\n", path.c_str());
    std::abort();
  }
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string FileFromInput(const uint8_t* data, size_t size, const std::vector<const Base*>& bases);

// The structured mode must change just the line it names: one edit of the
// first value in use keeps every other byte and the number of lines.
inline void CheckStructuredMode(const Base& base) {
  const uint8_t input[] = {3, 0, 0, 0, 0x80, 0};  // first value in use := INT32_MAX
  const std::string file = FileFromInput(input, sizeof input, {&base});
  const Base::Span span = base.inUse.front();
  const std::string expected =
      base.bytes.substr(0, span.from) + "2147483647" + base.bytes.substr(span.to);
  if (file != expected) {
    std::fprintf(stderr, "fuzz: the structured mode does not change the line it names\n");
    std::abort();
  }
}

// The stored projects that pass the input check (one storey, two storeys
// as a designer draws them, a small two-storey one), read once.
inline const std::vector<Base>& StoredProjects() {
  static const std::vector<Base> stored = [] {
    std::vector<Base> all;
    for (const char* file : {"fuzz/projects/one-storey.vi3", "fuzz/projects/two-storey.vi3",
                             "tests/data/two-storey-small.vi3"})
      all.emplace_back(ProjectFromDisk(std::string(CLT_SOURCE_DIR "/") + file));
    for (const Base& base : all) CheckStructuredMode(base);
    return all;
  }();
  return stored;
}

// The new text of a numeric line: near the limits of the types the program
// converts to (int32, int64, long double, the widths of the grids) or a small
// step from the value there.
inline std::string EditNumber(const std::string& text, uint8_t op, uint8_t arg) {
  const long double v = std::strtold(text.c_str(), nullptr);
  const bool integral = text.find('.') == std::string::npos;
  const int step = int(int8_t(arg));
  auto fmt = [&](long double x) {
    char buf[64];
    if (integral && std::fabs(x) < 9.2e18L && x == std::trunc(x))
      std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(x));
    else
      std::snprintf(buf, sizeof buf, "%.*Lf", int(arg % 4), x);
    return std::string(buf);
  };
  switch (op % 16) {
    case 0: return std::to_string(int64_t(INT32_MAX) - arg % 4);
    case 1: return std::to_string(int64_t(INT32_MIN) + arg % 4);
    case 2: return std::to_string((arg & 1 ? int64_t(INT16_MAX) : int64_t(INT16_MIN)) + int64_t(arg >> 1) % 4);
    case 3: return fmt(v + step);
    case 4: return fmt(v * (arg % 8 + 2));
    case 5: return fmt(-v);
    case 6: return "0";
    case 7: return std::to_string(step);
    case 8: return fmt(v + 36L * step);  // the plan grid's pitch
    case 9: {
      static const char* const huge[] = {"1e300", "-1e300", "1e4000", "-1e4000", "1e-300", "1e19", "-9e18", "1e10"};
      return huge[arg % 8];
    }
    case 10: {
      static const char* const odd[] = {"NAN", "INF", "-INF", "-0", "0.0", ".5", "-.5", "+1"};
      return odd[arg % 8];
    }
    case 11: return fmt(v + step / 100.0L);
    case 12: {
      static const char* const wide[] = {"2147483648", "-2147483649", "4294967295", "4294967296"};
      return wide[arg % 4];
    }
    case 13: return arg & 1 ? "9223372036854775807" : "-9223372036854775808";
    case 14: return std::string(size_t(arg % 40) + 1, '9');
    default: return fmt(v / (arg % 8 + 2));
  }
}

// `size` must be at least 1; `bases` must not be empty.
inline std::string FileFromInput(const uint8_t* data, size_t size, const std::vector<const Base*>& bases) {
  if ((data[0] & 1) == 0 || size < 2) return std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
  const Base& base = *bases[data[1] % bases.size()];
  std::string file = base.bytes;
  if ((data[0] & 2) == 0) {
    if (size < 6) return file;
    uint32_t offset;
    std::memcpy(&offset, data + 2, sizeof offset);
    offset %= uint32_t(file.size());
    const size_t n = std::min(size - 6, file.size() - offset);
    file.replace(offset, n, reinterpret_cast<const char*>(data) + 6, n);
    return file;
  }
  // Edits by line, applied in the order given (a line edited twice takes
  // the second edit on the first's result), then the file put together.
  std::map<size_t, std::pair<size_t, std::string>> edited;  // from -> (to, text)
  for (size_t i = 2; i + 4 <= size; i += 4) {
    const uint16_t field = uint16_t(data[i] | data[i + 1] << 8);
    const uint8_t op = data[i + 2];
    const auto& spans = (op & 0x80) ? base.inUse : base.numeric;
    if (spans.empty()) break;
    const Base::Span span = spans[field % spans.size()];
    auto [it, fresh] = edited.try_emplace(span.from, span.to, file.substr(span.from, span.to - span.from));
    it->second.second = EditNumber(it->second.second, op & 0x7F, data[i + 3]);
  }
  if (edited.empty()) return file;
  std::string out;
  out.reserve(file.size() + 64 * edited.size());
  size_t at = 0;
  for (const auto& [from, edit] : edited) {
    out.append(file, at, from - at);
    out += edit.second;
    at = edit.first;
  }
  out.append(file, at, std::string::npos);
  return out;
}

}  // namespace clt::fuzz
