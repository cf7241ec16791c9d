#pragma once
// Random models for the tests and the benchmark: every object valid for the format (so that
// nothing is flagged and everything is saved), with names, layouts and values drawn from a seed.

#include <QRandomGenerator>

namespace symedit {

class TAppSymbols;

struct TRandomModelOptions
{
    int format = 0x600;
    int symbols = 6;
    int maxVariables = 6;
};

void FillRandomModel(TAppSymbols &model, QRandomGenerator &random, const TRandomModelOptions &options);

// One random edit of a random object (names, identifiers, positions, types, lengths, values,
// adds and deletes), flagged or not.
void RandomEdit(TAppSymbols &model, QRandomGenerator &random);

} // namespace symedit
