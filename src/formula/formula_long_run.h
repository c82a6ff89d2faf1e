#pragma once
// How long programs of the built-in formulas run. A run dispatches on every step's operation;
// through a jump table that is one indirect jump, whose target a long program of many kinds of
// steps changes too often for the indirect-branch predictors of many processors (those of
// virtual machines among them), which then mispredict at nearly every step. This loop is
// compiled without jump tables: its dispatch is a tree of compares and conditional jumps, which
// are predicted like any other branches. Short programs keep the table, which is cheaper for
// them (measured on a virtual machine: the benchmark's formula of 44 run steps ran about 8 %
// faster without the table, its one of 5 steps 7 % slower).

#include "formula/formula.h"

// Run steps (the end step included) beyond which a program counts as long.
constexpr uint32_t kLongProgramSteps = 16;

long double RunLongBuiltinProgram(Formula& formula);
