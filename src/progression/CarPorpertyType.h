#pragma once
// The upgradable properties of a car. Indexes the advertisement flags of a
// CarInfo and is the type of an upgrade item.
enum class CarPorpertyType : int {
    Speed = 0,
    Handling = 1,
    Armor = 2,
};
