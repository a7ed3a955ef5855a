#pragma once

/// The two figures a project list shows for a project: its live rows and their summed totals.
struct ProjectFigures {
    int rowCount = 0;
    double total = 0.0;

    bool operator==(const ProjectFigures&) const = default;
};
