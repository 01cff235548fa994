#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/copy_members.h"
#include "records/place.h"
#include "records/replacing.h"
#include "records/tokens.h"

// COPY statements: a copybook's tokens with each COPY replaced by its member's tokens (members
// may copy others), REPLACING applied.
namespace tavrel::records {

// The deepest nesting of COPY read, and the most tokens a copybook grows to with its members.
inline constexpr std::size_t kMaxCopyDepth = 50;
inline constexpr std::size_t kMaxCopiedTokens = std::size_t{1} << 20;

class CopyExpander {
  public:
    // members may be null: then every COPY is refused as naming no member found. files names
    // each text read, by the index its places carry; members are added as they are read.
    CopyExpander(SourceFormat format, const CopyMembers* members, std::vector<std::string>& files)
        : m_format(format), m_members(members), m_files(files) {}

    // Appends the tokens of the text (whose name is files[file]) to out, its COPY statements
    // replaced and then the rules applied; end is where the text ends.
    bool Read(std::string_view text, std::uint32_t file, const std::vector<Replacing>& rules,
              std::vector<Token>& out, Place& end, CopybookError& error);

  private:
    // Moves the tokens out of tokens, COPY statements replaced by their members' tokens.
    bool Expand(std::vector<Token>& tokens, Place end, std::vector<Token>& out,
                CopybookError& error);
    bool Copy(const std::vector<Token>& tokens, std::size_t& at, Place end, std::vector<Token>& out,
              CopybookError& error);

    SourceFormat m_format;
    const CopyMembers* m_members;
    std::vector<std::string>& m_files;
    std::vector<std::string> m_open;  // the members being read, outermost first
    std::size_t m_read = 0;           // tokens read in all texts so far
};

}  // namespace tavrel::records
