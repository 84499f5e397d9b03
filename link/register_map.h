// What a controller reads and writes over Modbus: the three tables, their addresses and what
// each address means. The server, the README's table and the shortcuts window read this one map.
#pragma once

#include "model/elements.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace RegisterMap {

enum class Table { DiscreteInputs, Coils, InputRegisters };

// The inputs as the variables window shows them, from address 0: a faulty sensor reads here
// what it reads there.
inline constexpr std::array<VariableName, 7> discreteInputs = {"bp",  "boucle", "copt", "cpf",
                                                               "cpo", "digic",  "telec"};
// The outputs a controller commands, from address 0.
inline constexpr std::array<VariableName, 3> coils = {"Ouvrir", "Fermer", "Avertir"};
enum Coil { Ouvrir = 0, Fermer = 1, Avertir = 2 };
// Input register 0: the gate's opening in thousandths (0 closed, 1000 open).
inline constexpr std::size_t inputRegisterCount = 1;
inline constexpr int openingScale = 1000;

struct TableInfo {
    Table table;
    std::string_view name;      // as the README and the shortcuts window print it
    std::string_view functions; // the function codes that reach it
    std::size_t size;
    bool writable;
};

inline constexpr std::array<TableInfo, 3> tables = {{
    {Table::DiscreteInputs, "entrées TOR (discrete inputs)", "2", discreteInputs.size(), false},
    {Table::Coils, "sorties TOR (coils)", "1, 5, 15", coils.size(), true},
    {Table::InputRegisters, "registre d'entrée (input register)", "4", inputRegisterCount, false},
}};

constexpr const TableInfo &infoOf(Table table)
{
    return tables[std::size_t(table)];
}

// Modbus function codes and exception codes the map answers with.
enum Function : std::uint8_t {
    ReadCoils = 1,
    ReadDiscreteInputs = 2,
    ReadHoldingRegisters = 3,
    ReadInputRegisters = 4,
    WriteSingleCoil = 5,
    WriteSingleRegister = 6,
    WriteMultipleCoils = 15,
    WriteMultipleRegisters = 16,
    MaskWriteRegister = 22,
    ReadWriteMultipleRegisters = 23,
};
enum Exception : std::uint8_t { IllegalFunction = 1, IllegalDataAddress = 2, IllegalDataValue = 3 };

} // namespace RegisterMap
