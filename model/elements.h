// The ten variables of the gate's control, the one table of what each one is: its name, whether
// it is an input or an output, its role in the information chain, the device it belongs to and
// its value at the start. Every other table that speaks of a variable derives from this one.
// Names are checked when the program is compiled: a misspelled name is a build error, not a
// write that silently goes nowhere.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

enum class Flow { Input, Output };

// The four kinds of information of the information chain, as the quiz sorts them.
enum class ChainRole {
    PhysicalQuantity, // "Grandeurs physiques à acquérir"
    FromOtherSystems, // "Informations issues d'autres systèmes et d'interfaces H/M"
    ToOtherSystems,   // "Informations destinées à d'autres systèmes et aux interfaces H/M"
    Order,            // "Ordres"
};

// The pieces of the installation. The first seven, in this order, are those a pupil can name in
// a diagnosis: five sensors, then the two actuators.
enum class Device { Optical, Loop, OpenEnd, ClosedEnd, PushButton, Motor, WarningLight, Digicode, Remote };

struct ElementInfo {
    std::string_view name;
    Flow flow;
    ChainRole role;
    Device device;
    bool startsOn; // only the closed gate's sensor is on at the start
};

// In the order of the variables window's rows, from row 1.
inline constexpr std::array<ElementInfo, 10> elementTable = [] {
    using enum Flow;
    using enum ChainRole;
    using enum Device;
    return std::array<ElementInfo, 10>{{
        {"bp", Input, FromOtherSystems, PushButton, false},
        {"boucle", Input, PhysicalQuantity, Loop, false},
        {"Fermer", Output, Order, Motor, false},
        {"Ouvrir", Output, Order, Motor, false},
        {"Avertir", Output, ToOtherSystems, WarningLight, false},
        {"copt", Input, PhysicalQuantity, Optical, false},
        {"cpf", Input, PhysicalQuantity, ClosedEnd, true},
        {"cpo", Input, PhysicalQuantity, OpenEnd, false},
        {"digic", Input, FromOtherSystems, Digicode, false},
        {"telec", Input, FromOtherSystems, Remote, false},
    }};
}();

// The variables' names, row by row; they never change.
inline constexpr std::array<std::string_view, elementTable.size()> variableNames = [] {
    std::array<std::string_view, elementTable.size()> names{};
    for (std::size_t i = 0; i < elementTable.size(); ++i)
        names[i] = elementTable[i].name;
    return names;
}();

class VariableName {
public:
    // Only a name of the table compiles: VariableName("copt").
    consteval VariableName(const char *name) : m_index(indexOf(name)) {}

    // The variable of the given row order (0 for "bp"), for code that walks all ten.
    static constexpr VariableName at(std::size_t index) { return VariableName(index, 0); }

    constexpr std::size_t index() const { return m_index; }
    constexpr std::string_view name() const { return variableNames[m_index]; }
    constexpr const ElementInfo &element() const { return elementTable[m_index]; }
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

// The input a sensor or a control gives, when the device gives one.
constexpr const ElementInfo *inputOf(Device device)
{
    for (const ElementInfo &element : elementTable)
        if (element.device == device && element.flow == Flow::Input)
            return &element;
    return nullptr;
}

// The variable of an action as the chart writes it ("OUVRIR" is "Ouvrir"), nullptr for none.
constexpr const ElementInfo *elementNamedIgnoringCase(std::string_view text)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (const ElementInfo &element : elementTable) {
        if (element.name.size() != text.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < text.size() && same; ++i)
            same = lower(element.name[i]) == lower(text[i]);
        if (same)
            return &element;
    }
    return nullptr;
}
