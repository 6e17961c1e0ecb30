// SPDX-FileCopyrightText: 2026 The Darnovik developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window every back end must show, as tests/window.tsv writes it out by hand: plain C++, for the tests
// of every back end. The build embeds the table (window_table.h, made from window.tsv), so that a test
// reads it wherever it runs, under Wine too.

#include "window_table.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

struct LayoutRow
{
    std::string name;
    std::string className;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int tabOrder = -1; // -1: takes no focus
    std::string caption; // empty where the table has "-"
    std::string accessibleName;
    std::string accessibleDescription;
    std::string onClick;
};

// Every row of the table, the window's first. A malformed table ends the test program.
inline std::vector<LayoutRow> windowLayout()
{
    std::vector<LayoutRow> rows;
    std::istringstream table(windowTable);
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            fields.push_back(cell == "-" ? std::string() : cell);
        if (fields.size() != 11)
            std::abort();
        const auto number = [](const std::string &text, int none) { return text.empty() ? none : std::stoi(text); };
        rows.push_back({fields[0], fields[1], number(fields[2], 0), number(fields[3], 0), number(fields[4], 0),
            number(fields[5], 0), number(fields[6], -1), fields[7], fields[8], fields[9], fields[10]});
    }
    return rows;
}
