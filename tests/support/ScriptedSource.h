#pragma once

#include "rules/RandomSource.h"

#include <deque>
#include <stdexcept>
#include <vector>

// A random source that answers from a script and records every draw it was asked for.
class ScriptedSource final : public rules::RandomSource {
public:
    explicit ScriptedSource(std::deque<std::int32_t> answers = {}) : answers_(std::move(answers)) {}

    void push(std::int32_t answer) { answers_.push_back(answer); }

    std::int32_t drawBelow(std::int32_t n) override
    {
        draws.push_back(n);
        if (answers_.empty())
            throw std::logic_error("scripted random source ran out of answers");
        const std::int32_t answer = answers_.front();
        answers_.pop_front();
        if (answer < 0 || answer >= n)
            throw std::logic_error("scripted answer out of range");
        return answer;
    }

    std::vector<std::int32_t> draws; // the n of each draw, in order

private:
    std::deque<std::int32_t> answers_;
};
