#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Where the members that COPY names are found: directories of files, or (for tests and the
// fuzzer) a set of texts held in memory.
namespace tavrel::records {

struct FoundMember {
    std::string name;  // how messages name it: the path of its file
    std::string text;
};

enum class MemberLookup : std::uint8_t { kFound, kMissing, kUnreadable };

class CopyMembers {
  public:
    CopyMembers() = default;
    CopyMembers(const CopyMembers&) = default;
    CopyMembers& operator=(const CopyMembers&) = default;
    CopyMembers(CopyMembers&&) = default;
    CopyMembers& operator=(CopyMembers&&) = default;
    virtual ~CopyMembers() = default;

    // The member COPY member [OF library] names; library is empty without OF/IN. why says what
    // went wrong when it is kUnreadable.
    virtual MemberLookup Find(std::string_view member, std::string_view library, FoundMember& found,
                              std::string& why) const = 0;
};

// Members as GnuCOBOL finds them: each directory in turn (under it the library's folder first
// when OF/IN names one), the name as written, then with .CPY, .CBL, .COB, .cpy, .cbl, .cob;
// then the same again for the name in lower case.
class CopyDirectories final : public CopyMembers {
  public:
    explicit CopyDirectories(std::vector<std::string> directories)
        : m_directories(std::move(directories)) {}

    MemberLookup Find(std::string_view member, std::string_view library, FoundMember& found,
                      std::string& why) const override;

  private:
    std::vector<std::string> m_directories;
};

// Members by name alone, held in memory.
class MemberTexts final : public CopyMembers {
  public:
    void Add(std::string name, std::string text) { m_texts[std::move(name)] = std::move(text); }

    MemberLookup Find(std::string_view member, std::string_view library, FoundMember& found,
                      std::string& why) const override;

  private:
    std::map<std::string, std::string, std::less<>> m_texts;
};

}  // namespace tavrel::records
