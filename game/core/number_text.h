#pragma once
// Numbers as the interface prints them: a float with at most 7 significant digits and no
// trailing zeros (3 for 3.0, 2.5, 1.67), an integer in decimal. The append forms write into an
// existing text without making one of their own, for labels rebuilt while the ride runs.
#include <string>

void append_number(std::string& out, float f);
void append_number(std::string& out, int i);
std::string number_text(float f);
std::string number_text(int i);
