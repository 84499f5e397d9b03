// The names of the ten variables, checked when the program is compiled: a misspelled name is a
// build error, not a write that silently goes nowhere.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The variable rows of the variables window, in order from row 1; their names never change.
inline constexpr std::array<std::string_view, 10> variableNames = {
    "bp", "boucle", "Fermer", "Ouvrir", "Avertir", "copt", "cpf", "cpo", "digic", "telec"};

class VariableName {
public:
    // Only a name of the table compiles: VariableName("copt").
    consteval VariableName(const char *name) : m_index(indexOf(name)) {}

    // The variable of the given row order (0 for "bp"), for code that walks all ten.
    static constexpr VariableName at(std::size_t index) { return VariableName(index, 0); }

    constexpr std::size_t index() const { return m_index; }
    constexpr std::string_view name() const { return variableNames[m_index]; }
    constexpr bool operator==(const VariableName &) const = default;

    static constexpr std::size_t indexOf(std::string_view name)
    {
        for (std::size_t i = 0; i < variableNames.size(); ++i)
            if (variableNames[i] == name)
                return i;
        // Reached only for a name outside the table: in a consteval context, a build error.
        throw "unknown variable name";
    }

private:
    constexpr VariableName(std::size_t index, int) : m_index(index < variableNames.size() ? index : 0) {}
    std::size_t m_index;
};
