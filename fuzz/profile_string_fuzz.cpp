// The profile-string writer: it rewrites a file that is on the user's disk (the panel-state
// file), so whatever the old file holds, the write loses nothing. After a write every line it
// did not change is still there, in order and with its old value, and the written key reads
// back; a write it refuses leaves the file byte for byte as it was and says why in the log.
//
// Input: the section, the key and the value, each ended by a line end, then the old file's
// bytes. A value of the one byte 0x01 removes the key; an input with fewer than three line
// ends writes into no file at all.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/require.h"
#include "host/os.h"

namespace {

namespace fs = std::filesystem;

// The substitute host's log, as the writer reaches it: the lines of the current write.
std::vector<std::string> logged;

}  // namespace

extern "C" __attribute__((visibility("default"))) void panelhost_log(const char* text)
{
    logged.emplace_back(text);
}

namespace {

bool same_letters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::string_view trim(std::string_view text, std::string_view front, std::string_view back)
{
    while (!text.empty() && front.find(text.front()) != std::string_view::npos)
        text.remove_prefix(1);
    while (!text.empty() && back.find(text.back()) != std::string_view::npos)
        text.remove_suffix(1);
    return text;
}

// One line of a profile file as a reader sees it: a section header, a key with its value, or
// other text. Lines end at LF; blanks before a line and blanks or CRs after it don't count.
struct Line {
    enum Kind { header, entry, other } kind;
    std::string text;                    // the whole line, trimmed
    std::optional<std::string> section;  // header: the name before its first ']', if it has one
    std::string key, value;              // entry: trimmed of blanks either side of '='
};

std::vector<Line> lines_of(std::string_view file)
{
    std::vector<Line> lines;
    while (!file.empty()) {
        const size_t end = file.find('\n');
        std::string_view raw = file.substr(0, end);
        file.remove_prefix(end == std::string_view::npos ? file.size() : end + 1);
        const std::string_view text = trim(raw, " \t", " \t\r");
        if (text.empty())
            continue;
        Line line{Line::other, std::string(text), std::nullopt, {}, {}};
        const size_t equals = text.find('=');
        if (text[0] == '[') {
            line.kind = Line::header;
            const size_t close = text.find(']');
            if (close != std::string_view::npos)
                line.section = std::string(text.substr(1, close - 1));
        } else if (equals != std::string_view::npos) {
            line.kind = Line::entry;
            line.key = trim(text.substr(0, equals), "", " \t");
            line.value = trim(text.substr(equals + 1), " \t", "");
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The lines in the form a rewrite keeps them, without those of `key` in `section`: what a
// write of that key must leave exactly as it was.
std::vector<std::string> untouched(const std::vector<Line>& lines, std::string_view section,
                                   std::string_view key, bool* section_seen)
{
    std::vector<std::string> kept;
    bool inside = false;
    *section_seen = false;
    for (const Line& line : lines) {
        if (line.kind == Line::header) {
            inside = line.section && same_letters(*line.section, section);
            *section_seen = *section_seen || inside;
        }
        if (line.kind == Line::entry && inside && same_letters(line.key, key))
            continue;
        kept.push_back(line.kind == Line::entry ? line.key + "=" + line.value : line.text);
    }
    return kept;
}

// What a reader finds for key in section: the first such key of the first such section.
std::optional<std::string> lookup(const std::vector<Line>& lines, std::string_view section,
                                  std::string_view key)
{
    bool inside = false, seen = false;
    for (const Line& line : lines) {
        if (line.kind == Line::header) {
            if (seen && inside)
                return std::nullopt;  // a later section of the same name is not searched
            inside = line.section && same_letters(*line.section, section);
            seen = seen || inside;
        } else if (line.kind == Line::entry && inside && same_letters(line.key, key)) {
            return line.value;
        }
    }
    return std::nullopt;
}

bool has_any(std::string_view text, std::string_view chars)
{
    return text.find_first_of(chars) != std::string_view::npos;
}

// The names a profile file can hold and find again (os.h).
bool usable(const std::string& section, const std::string& key, const std::string* value)
{
    return !section.empty() && !key.empty() && !has_any(section, "\r\n]") &&
           !has_any(key, "\r\n=") && (!value || !has_any(*value, "\r\n")) &&
           key.front() != '[' && key.front() != ' ' && key.front() != '\t' && key.back() != ' ' &&
           key.back() != '\t';
}

std::optional<std::string> contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The run's own folder, gone again when the fuzzer ends.
const std::string& folder()
{
    static const std::string dir = [] {
        char name[] = "/tmp/profile-string-fuzz-XXXXXX";
        require(mkdtemp(name) != nullptr);
        return std::string(name);
    }();
    static const bool removed_at_exit = [] {
        return std::atexit([] {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }) == 0;
    }();
    (void)removed_at_exit;
    return dir;
}

// The names as the writer sees them: C strings, so each ends at its first NUL.
std::string c_string(std::string_view field) { return std::string(field.substr(0, field.find('\0'))); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view fields[3];
    int count = 0;
    for (; count < 3; ++count) {
        const size_t end = input.find('\n');
        if (end == std::string_view::npos)
            break;
        fields[count] = input.substr(0, end);
        input.remove_prefix(end + 1);
    }
    const std::string section = c_string(fields[0]), key = c_string(fields[1]);
    const std::string value_text = c_string(fields[2]);
    const std::string* value = value_text == "\x01" ? nullptr : &value_text;

    const std::string path = folder() + "/panel.sav";
    std::optional<std::string> old;
    fs::remove(path);
    if (count == 3) {
        old = std::string(input);
        std::ofstream(path, std::ios::binary) << *old;
    }
    logged.clear();
    const int result = os_write_profile_string(section.c_str(), key.c_str(),
                                               value ? value->c_str() : nullptr, path.c_str());
    const std::optional<std::string> now = contents(path);
    require(!fs::exists(path + ".tmp"));

    const bool kept_whole = old && (old->find('\0') != std::string::npos || old->size() > 64 * 1024);
    if (!usable(section, key, value) || kept_whole) {
        require(result == 0);
        require(now == old);
        // A file kept because of what it holds is named in the log.
        require(!kept_whole || !usable(section, key, value) || logged.size() == 1);
        return 0;
    }
    require(result == 1 && now);

    const std::vector<Line> before = old ? lines_of(*old) : std::vector<Line>{};
    const std::vector<Line> after = lines_of(*now);
    bool seen_before = false, seen_after = false;
    std::vector<std::string> expected = untouched(before, section, key, &seen_before);
    if (value && !seen_before)
        expected.push_back("[" + section + "]");
    require(untouched(after, section, key, &seen_after) == expected);

    const std::optional<std::string> found = lookup(after, section, key);
    if (value)
        require(found && *found == trim(*value, " \t", " \t"));
    else
        require(!found);
    return 0;
}
