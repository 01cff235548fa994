#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/completion.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace tavrel::cli {

// The options of a command being declared, with the names each one's argument is chosen from:
// the help and the completion script both show the same lists, and the completion knows every
// option the command declares, the ones added later included.
class DeclaredOptions {
  public:
    explicit DeclaredOptions(CLI::App& app) : m_app(app) {}

    // An option whose argument is one of names, shown in the help as typeName.
    CLI::Option* Choice(const std::string& name, std::string& into, const std::string& typeName,
                        std::span<const std::string_view> names, const std::string& description);

    // What the command line completes: every option shown in the help; the argument of a
    // Choice from its names, of an option shown as FILE or DIR from the file or directory names,
    // of any other option nothing. fileOperands: the words that are no options name files.
    CommandCompletion Completion(std::string subcommand, bool fileOperands) const;

  private:
    CLI::App& m_app;
    std::vector<OptionChoices> m_choices;
};

// "What: a, b or c (default d)", the help of an option chosen from names.
std::string ChoicesHelp(std::string_view what, std::span<const std::string_view> names,
                        std::string_view chosen);

}  // namespace tavrel::cli
