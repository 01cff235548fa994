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
//
// Given the command line, it declares only the options the line names (and the positional
// ones): CLI11 compares each new option with every earlier one and builds it twice, which for
// a command of fifty options costs more than the work the command is asked for. An option the
// line does not name can neither be parsed nor refused, so the line reads the same. A line that
// asks for help, or has a word CLI11 could read as short options run together, gets them all.
class DeclaredOptions {
  public:
    explicit DeclaredOptions(CLI::App& app) : m_app(app) {}
    DeclaredOptions(CLI::App& app, int argc, const char* const* argv);

    // Whether an option of these names ("--name", "-n,--name" or a positional's) is declared.
    bool Wanted(std::string_view names) const;

    // The options below return nullptr when they are not Wanted.

    // An option whose argument is one of names, shown in the help as typeName.
    CLI::Option* Choice(const std::string& name, std::string& into, const std::string& typeName,
                        std::span<const std::string_view> names, const std::string& description);
    // An option with one value, or with one value each time it is given (into a list).
    CLI::Option* Option(const std::string& name, std::string& into, const std::string& typeName,
                        const std::string& description);
    CLI::Option* Option(const std::string& name, std::vector<std::string>& into,
                        const std::string& typeName, const std::string& description);
    CLI::Option* Flag(const std::string& name, bool& into, const std::string& description);

    // What the command line completes: every option shown in the help; the argument of a
    // Choice from its names, of an option shown as FILE or DIR from the file or directory names,
    // of any other option nothing. fileOperands: the words that are no options name files.
    CommandCompletion Completion(std::string subcommand, bool fileOperands) const;

  private:
    CLI::App& m_app;
    std::vector<OptionChoices> m_choices;
    // The long names the command line gives (without "--"), when it does not take every option.
    std::vector<std::string> m_named;
    bool m_all = true;
};

// "What: a, b or c (default d)", the help of an option chosen from names.
std::string ChoicesHelp(std::string_view what, std::span<const std::string_view> names,
                        std::string_view chosen);

}  // namespace tavrel::cli
