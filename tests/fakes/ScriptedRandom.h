#pragma once

#include "core/Services.h"

#include <QList>

#include <algorithm>

/// Draws follow a script; every range asked for is recorded. Once the script runs out, each
/// draw gives `whenOut`, or the highest value when that is 0.
class ScriptedRandom final : public Core::Random
{
public:
    ScriptedRandom() : Core::Random(1) {}
    int draw(int n) override
    {
        ranges << n;
        if (script.isEmpty())
            return whenOut > 0 ? std::min(whenOut, n) : n;
        return std::clamp(script.takeFirst(), 1, n);
    }
    QList<int> script;
    QList<int> ranges;
    int whenOut = 0;
};
