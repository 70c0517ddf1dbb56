#include "controls/definitions.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

namespace holon::controls {
namespace {

bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The source as tokens: identifiers, numbers, "::" and single punctuation. Comments, string and
// character literals and preprocessor lines are left out, so their braces count for nothing.
std::vector<std::string> tokens(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  bool line_start = true;  // only blanks so far on this line
  auto skip_quoted = [&](char q) {
    for (++i; i < s.size() && s[i] != q; ++i) {
      if (s[i] == '\\') ++i;
    }
    ++i;
  };
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      line_start = true;
      ++i;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#' && line_start) {
      // A directive runs to the end of its line and its continuations.
      while (i < s.size() && s[i] != '\n') i += s[i] == '\\' ? 2 : 1;
      continue;
    }
    line_start = false;
    if (s.substr(i, 2) == "//") {
      i = s.find('\n', i);
      if (i == std::string_view::npos) i = s.size();
    } else if (s.substr(i, 2) == "/*") {
      i = s.find("*/", i + 2);
      i = i == std::string_view::npos ? s.size() : i + 2;
    } else if (c == '"') {
      const bool raw = !out.empty() && (out.back() == "R" || out.back() == "u8R" || out.back() == "uR" ||
                                        out.back() == "UR" || out.back() == "LR");
      if (raw) {
        // R"delim( ... )delim"
        out.pop_back();
        const size_t open = s.find('(', i);
        if (open == std::string_view::npos) break;
        const std::string close = ")" + std::string(s.substr(i + 1, open - i - 1)) + "\"";
        i = s.find(close, open);
        i = i == std::string_view::npos ? s.size() : i + close.size();
      } else {
        skip_quoted('"');
      }
    } else if (c == '\'') {
      skip_quoted('\'');
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      // A number, with its digit separators (1'000) and exponents.
      const size_t b = i;
      for (++i; i < s.size(); ++i) {
        if (ident_char(s[i]) || s[i] == '.') continue;
        if (s[i] == '\'' && i + 1 < s.size() && ident_char(s[i + 1])) continue;
        if ((s[i] == '+' || s[i] == '-') && std::strchr("eEpP", s[i - 1])) continue;
        break;
      }
      out.emplace_back(s.substr(b, i - b));
    } else if (ident_char(c)) {
      const size_t b = i;
      while (i < s.size() && ident_char(s[i])) ++i;
      out.emplace_back(s.substr(b, i - b));
    } else if (s.substr(i, 2) == "::") {
      out.emplace_back("::");
      i += 2;
    } else {
      out.emplace_back(1, c);
      ++i;
    }
  }
  return out;
}

}  // namespace

std::vector<std::string> handlers_defined(std::string_view source) {
  const std::vector<std::string> t = tokens(source);
  // The open braces: a namespace with its name ("" when unnamed), or any other block.
  struct Scope {
    bool is_namespace;
    std::string name;
  };
  std::vector<Scope> scopes;
  std::vector<std::string> found;
  auto at = [&](size_t k) -> const std::string& {
    static const std::string kEnd;
    return k < t.size() ? t[k] : kEnd;
  };
  for (size_t k = 0; k < t.size(); ++k) {
    if (t[k] == "namespace") {
      // namespace a::b {   (an alias, namespace a = b;, opens nothing)
      std::string name;
      size_t j = k + 1;
      while (at(j) == "::" || (!at(j).empty() && ident_char(at(j)[0]))) name += at(j++);
      if (at(j) == "{") {
        scopes.push_back({true, name});
        k = j;
      }
    } else if (t[k] == "{") {
      scopes.push_back({false, ""});
    } else if (t[k] == "}") {
      if (!scopes.empty()) scopes.pop_back();
    } else if (t[k] == "void" && std::all_of(scopes.begin(), scopes.end(),
                                             [](const Scope& sc) { return sc.is_namespace && !sc.name.empty(); })) {
      // void [a::]NAME(Game& [g]) {
      std::string name;
      size_t j = k + 1;
      while (at(j) == "::" || (!at(j).empty() && ident_char(at(j)[0]))) name += at(j++);
      if (name.empty() || at(j) != "(" || at(j + 1) != "Game" || at(j + 2) != "&") continue;
      j += 3;
      if (at(j) != ")") ++j;  // the parameter's name
      if (at(j) != ")" || at(j + 1) != "{") continue;
      std::string full;
      for (const Scope& sc : scopes) full += sc.name + "::";
      full += name;
      if (full.rfind("holon::", 0) != 0) continue;  // not the game's
      found.push_back(full.substr(7));
      // The body's brace is pushed by the next round.
      k = j;
    }
  }
  return found;
}

std::map<std::string, std::vector<std::string>> handler_files(const std::filesystem::path& src) {
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
    const auto ext = e.path().extension();
    if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::map<std::string, std::vector<std::string>> out;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string shown = "src/" + std::filesystem::relative(file, src).generic_string();
    for (const std::string& name : handlers_defined(text.str())) out[name].push_back(shown);
  }
  return out;
}

}  // namespace holon::controls
