#pragma once

#include <cstdint>

// A fixed colour as 0xRRGGBB, or one of the system's colours, which each toolkit looks up.
struct TColor {
    enum class System { None, BtnFace, WindowText };

    std::uint32_t Rgb = 0;
    System SystemColor = System::None;

    constexpr TColor(std::uint32_t rgb) : Rgb(rgb) {}
    constexpr TColor(System system) : SystemColor(system) {}
};

inline constexpr TColor clWhite{0xFFFFFFu};
inline constexpr TColor clNavy{0x000080u};
inline constexpr TColor clRed{0xFF0000u};
inline constexpr TColor clMaroon{0x800000u};
inline constexpr TColor clBtnFace{TColor::System::BtnFace};
inline constexpr TColor clWindowText{TColor::System::WindowText};
