#pragma once
// How the maker is reached, as the tools' product lines end: the README's section on
// reporting problems, which says where and how to write. ASCII, so it reads the same in every
// code page.

inline constexpr char kMakerContact[] = "uwagi: zob. README.md";
