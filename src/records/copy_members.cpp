#include "records/copy_members.h"

#include <sys/stat.h>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace tavrel::records {
namespace {

// No copybook comes near this; a path that names something far larger is not a member.
constexpr long kMaxMemberBytes = 16L << 20;

constexpr std::array<std::string_view, 7> kSuffixes{"",     ".CPY", ".CBL", ".COB",
                                                    ".cpy", ".cbl", ".cob"};

bool IsFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool ReadFile(const std::string& path, std::string& text, std::string& why) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                               &std::fclose);
    if (!file) {
        why = std::strerror(errno);
        return false;
    }
    text.clear();
    char buffer[65536];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        text.append(buffer, got);
        if (text.size() > static_cast<std::size_t>(kMaxMemberBytes)) {
            why = "larger than 16 MiB";
            return false;
        }
        if (got < sizeof buffer) {
            break;
        }
    }
    if (std::ferror(file.get()) != 0) {
        why = "a read failed";
        return false;
    }
    return true;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string Joined(const std::string& directory, std::string_view name) {
    if (directory.empty() || directory == ".") {
        return std::string(name);
    }
    return directory + (directory.back() == '/' ? "" : "/") + std::string(name);
}

}  // namespace

MemberLookup CopyDirectories::Find(std::string_view member, std::string_view library,
                                   FoundMember& found, std::string& why) const {
    if (member.empty() || member.find('\0') != std::string_view::npos ||
        library.find('\0') != std::string_view::npos) {
        return MemberLookup::kMissing;
    }
    std::vector<std::string> names{std::string(member)};
    if (Lower(member) != member) {
        names.push_back(Lower(member));
    }
    for (const std::string& name : names) {
        {
            for (const std::string& directory : m_directories) {
                std::vector<std::string> places;
                if (!library.empty()) {
                    places.push_back(Joined(directory, library));
                }
                places.push_back(directory);
                for (const std::string& place : places) {
                    for (const std::string_view suffix : kSuffixes) {
                        std::string path = Joined(place, name);
                        path += suffix;
                        if (!IsFile(path)) {
                            continue;
                        }
                        found.name = path;
                        if (!ReadFile(path, found.text, why)) {
                            return MemberLookup::kUnreadable;
                        }
                        return MemberLookup::kFound;
                    }
                }
            }
        }
    }
    return MemberLookup::kMissing;
}

MemberLookup MemberTexts::Find(std::string_view member, std::string_view /*library*/,
                               FoundMember& found, std::string& /*why*/) const {
    const auto at = m_texts.find(member);
    if (at == m_texts.end()) {
        return MemberLookup::kMissing;
    }
    found.name = at->first;
    found.text = at->second;
    return MemberLookup::kFound;
}

}  // namespace tavrel::records
