// The GRAFCET timer: evolution of the chart and the commands of its active steps.
#include "app/tform1.h"

#include "mockup/tfmaquette.h"
#include "variables/tfinfo.h"
#include "widgets/colors.h"
#include "widgets/shape.h"
#include "widgets/tag_label.h"

namespace {
// One transition: its source step, the labels whose OR is its receptivity, its target step.
struct EvolutionRule {
    int source;
    std::array<int, 4> labels; // -1 fills the unused places
    int target;
    bool labelMustShow; // the receptivity counts only while its label is shown (GRAFCET n°2's 3→4)
};

// Applied once each, in this order, in one pass: a marker can cross several transitions of
// one pass as long as each further rule comes later in the table.
constexpr std::array<EvolutionRule, 8> evolutionRules = {{
    {0, {11, 12, 13, 14}, 1, false}, // bp + digic + telec + boucle
    {1, {15, 16, -1, -1}, 2, false}, // copt + cpo
    {2, {17, 18, -1, -1}, 3, false}, // /copt + cpo
    {3, {19, -1, -1, -1}, 0, false}, // cpf
    {3, {20, -1, -1, -1}, 4, true},  // copt, GRAFCET n°2 only
    {4, {21, -1, -1, -1}, 5, false}, // cpo
    {4, {23, -1, -1, -1}, 3, false}, // /copt
    {5, {22, -1, -1, -1}, 3, false}, // /copt
}};
} // namespace

void TForm1::g7_1()
{
    for (const EvolutionRule &rule : evolutionRules) {
        if (jeton[rule.source]->isHidden())
            continue;
        bool receptive = false;
        for (int slot : rule.labels) {
            if (slot < 0)
                break;
            // A receptivity is true exactly while its label is lime; any other colour is false.
            const TagLabel *label = lab[slot];
            if (label->color() == Colors::lime && (!rule.labelMustShow || !label->isHidden()))
                receptive = true;
        }
        if (!receptive)
            continue;
        jeton[rule.source]->hide();
        jeton[rule.target]->show();
    }
}

void TForm1::tg71Timer()
{
    g7_1();

    // Later tests overwrite what earlier ones wrote when several steps are active.
    const auto active = [this](int step) { return !jeton[step]->isHidden(); };
    if (active(0)) {
        fmaquette->moteurActif = false;
        fmaquette->sensMoteur = 0;
        Finfo->setVariable("Ouvrir", false);
        Finfo->setVariable("Fermer", false);
    }
    if (active(1) || active(4)) {
        fmaquette->moteurActif = true;
        fmaquette->sensMoteur = -1;
        Finfo->setVariable("Ouvrir", true);
    }
    if (active(2)) {
        fmaquette->moteurActif = false;
        fmaquette->sensMoteur = 0;
        Finfo->setVariable("Ouvrir", false);
    }
    if (active(3)) {
        fmaquette->moteurActif = true;
        fmaquette->sensMoteur = 1;
        Finfo->setVariable("Fermer", true);
    }
}
