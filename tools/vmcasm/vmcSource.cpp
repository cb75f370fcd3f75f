// Reading assembler text into token lines.
#include "tools/vmcasm/vmcSource.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace vmc {

namespace {

constexpr int32_t maxIncludeDepth = 16;

struct reader {
    const std::vector<std::string>& includeDirs;
    std::vector<sourceLine>& lines;
    std::string& error;
    std::map<std::string, token> constants;

    bool Fail(const std::string& file, int32_t number, const std::string& message) {
        error = file + ":" + std::to_string(number) + ": " + message;
        return false;
    }

    // One escape after a backslash at s[i]; i moves to its last character.
    static bool Escape(const std::string& s, size_t& i, std::string& out) {
        if (++i >= s.size()) return false;
        switch (s[i]) {
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case '0':
                out += '\0';
                return true;
            case '"':
            case '\\':
                out += s[i];
                return true;
            case 'x': {
                if (i + 2 >= s.size()) return false;
                unsigned value = 0;
                auto result = std::from_chars(s.data() + i + 1, s.data() + i + 3, value, 16);
                if (result.ptr != s.data() + i + 3) return false;
                out += static_cast<char>(value);
                i += 2;
                return true;
            }
            default:
                return false;
        }
    }

    bool Tokens(const std::string& s, const std::string& file, int32_t number,
                std::vector<token>& tokens) {
        size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (c == ';') break;
            if (c == ' ' || c == '\t' || c == ',' || c == '\r') {
                ++i;
            } else if (c == '"') {
                token t{"", true};
                for (++i; i < s.size() && s[i] != '"'; ++i) {
                    if (s[i] != '\\')
                        t.text += s[i];
                    else if (!Escape(s, i, t.text))
                        return Fail(file, number, "bad escape in text");
                }
                if (i >= s.size()) return Fail(file, number, "text without closing quote");
                ++i;
                tokens.push_back(t);
            } else if (c == '[') {
                size_t end = s.find(']', i);
                if (end == std::string::npos)
                    return Fail(file, number, "slot without closing bracket");
                token t;
                for (size_t j = i; j <= end; ++j) {
                    if (s[j] != ' ' && s[j] != '\t') t.text += s[j];
                }
                tokens.push_back(t);
                i = end + 1;
            } else {
                size_t end = s.find_first_of(" \t,;\"[\r", i);
                if (end == std::string::npos) end = s.size();
                tokens.push_back({s.substr(i, end - i), false});
                i = end;
            }
        }
        return true;
    }

    bool Include(const std::string& name, const std::string& file, int32_t number, int32_t depth) {
        std::vector<std::filesystem::path> candidates{std::filesystem::path(file).parent_path() /
                                                      name};
        for (const std::string& dir : includeDirs)
            candidates.push_back(std::filesystem::path(dir) / name);
        for (const std::filesystem::path& path : candidates) {
            std::ifstream in(path, std::ios::binary);
            if (!in) continue;
            std::stringstream text;
            text << in.rdbuf();
            return Read(text.str(), path.string(), depth + 1);
        }
        return Fail(file, number, "cannot open include file \"" + name + "\"");
    }

    bool Directive(sourceLine& line, int32_t depth, bool& consumed) {
        const std::string& word = line.tokens[0].text;
        consumed = true;
        if (word == ".include") {
            if (line.tokens.size() != 2)
                return Fail(line.file, line.number, ".include takes one file name");
            if (depth >= maxIncludeDepth)
                return Fail(line.file, line.number, "includes nested too deep");
            return Include(line.tokens[1].text, line.file, line.number, depth);
        }
        if (word == ".const") {
            if (line.tokens.size() != 3 || line.tokens[1].quoted)
                return Fail(line.file, line.number, ".const takes a name and a value");
            constants[line.tokens[1].text] = line.tokens[2];
            return true;
        }
        consumed = false;
        return true;
    }

    bool Read(const std::string& text, const std::string& file, int32_t depth) {
        std::istringstream in(text);
        int32_t number = 0;
        for (std::string s; std::getline(in, s);) {
            ++number;
            sourceLine line{file, number, {}};
            if (!Tokens(s, file, number, line.tokens)) return false;
            if (line.tokens.empty()) continue;
            for (size_t i = 1; i < line.tokens.size(); ++i) {
                auto found =
                    line.tokens[i].quoted ? constants.end() : constants.find(line.tokens[i].text);
                if (found != constants.end()) line.tokens[i] = found->second;
            }
            bool consumed = false;
            if (!Directive(line, depth, consumed)) return false;
            if (!consumed) lines.push_back(std::move(line));
        }
        return true;
    }
};

} // namespace

bool ReadSource(const std::string& text, const std::string& fileName,
                const std::vector<std::string>& includeDirs, std::vector<sourceLine>& lines,
                std::string& error) {
    reader r{includeDirs, lines, error, {}};
    return r.Read(text, fileName, 0);
}

std::string Where(const sourceLine& line) {
    return line.file + ":" + std::to_string(line.number) + ": ";
}

bool ParseNumber(const std::string& text, int32_t& value) {
    bool negative = !text.empty() && text[0] == '-';
    std::string digits = negative ? text.substr(1) : text;
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits = digits.substr(2);
        base = 16;
    }
    if (digits.empty()) return false;
    uint64_t magnitude = 0;
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    if (result.ptr != digits.data() + digits.size() || result.ec != std::errc()) return false;
    if (negative ? magnitude > 0x80000000ull : magnitude > 0xffffffffull) return false;
    uint32_t bits = static_cast<uint32_t>(magnitude);
    value = static_cast<int32_t>(negative ? 0u - bits : bits);
    return true;
}

} // namespace vmc
