#include "cli/declared_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "cli/names.h"

namespace tavrel::cli {

CLI::Option* DeclaredOptions::Choice(const std::string& name, std::string& into,
                                     const std::string& typeName,
                                     std::span<const std::string_view> names,
                                     const std::string& description) {
    m_choices.push_back({name, {names.begin(), names.end()}});
    return m_app.add_option(name, into, description)->type_name(typeName);
}

CommandCompletion DeclaredOptions::Completion(std::string subcommand, bool fileOperands) const {
    CommandCompletion completion;
    completion.subcommand = std::move(subcommand);
    completion.choices = m_choices;
    completion.fileOperands = fileOperands;
    for (const CLI::Option* option : m_app.get_options()) {
        if (option->get_group().empty() || option->get_positional()) {
            continue;
        }
        std::vector<std::string> names;
        for (const std::string& name : option->get_snames()) {
            names.push_back("-" + name);
        }
        for (const std::string& name : option->get_lnames()) {
            names.push_back("--" + name);
        }
        completion.options.insert(completion.options.end(), names.begin(), names.end());
        const bool chosen =
            std::any_of(m_choices.begin(), m_choices.end(),
                        [&](const OptionChoices& choice) { return choice.option == names.back(); });
        if (option->get_expected_min() == 0 || chosen) {
            continue;
        }
        const std::string type = option->get_type_name();
        std::vector<std::string>& into = type == "FILE"  ? completion.files
                                         : type == "DIR" ? completion.directories
                                                         : completion.takesArgument;
        into.insert(into.end(), names.begin(), names.end());
    }
    return completion;
}

std::string ChoicesHelp(std::string_view what, std::span<const std::string_view> names,
                        std::string_view chosen) {
    return std::string(what) + ": " + NameList(names, " or ") + " (default " + std::string(chosen) +
           ")";
}

}  // namespace tavrel::cli
