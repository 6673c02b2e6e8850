/*
 * Counts live particles and averages the frame times over windows of at least one second. AddFrame
 * adds each frame's three times to running sums; Publish turns the sums into a snapshot once the
 * window is due, then clears them for the next window. StatusText and OverlayLines only format a
 * snapshot and change nothing. IsDue lets a caller find out first whether the counting for Publish
 * is worth doing.
 */
#include "editor/live_statistics.h"

#include <algorithm>

#include "foundation/properties/po_selection_manager.h"
#include "runtime/effects/flarion_fx.h"
#include "runtime/effects/flarion_system.h"
#include "runtime/effects/particle_source.h"

namespace
{

int ParticlesOf(const Flarion::FlarionFx* fx)
{
    // The cast gives null for a null effect as well as for one that is no particle source, and
    // both count as 0.
    const auto* source = dynamic_cast<const Flarion::ParticleSource*>(fx);
    return source ? source->GetParticleCount() : 0;
}

// The effect of the system that `owner` is or belongs to, or null.
const Flarion::FlarionFx* EffectOf(const Flarion::FlarionSystem& system,
                                   const PLib::PropertyOwner* owner)
{
    // Climbs from the owner to its parents and compares each level with every effect. The cast
    // makes both sides PropertyOwner pointers, so the same base object is compared.
    for (; owner; owner = owner->GetParent())
        for (const Flarion::FlarionFx* fx : system.GetFlarions())
            if (static_cast<const PLib::PropertyOwner*>(fx) == owner)
                return fx;
    return nullptr;
}

CString Milliseconds(double ms)
{
    return CString::Formatted("%.2f ms", ms);
}

CString ParticleText(const ParticleTally& tally)
{
    CString text = CString::Formatted("Particles: %d", tally.total);
    if (tally.selected.empty())
        return text;
    text += " (";
    for (size_t i = 0; i < tally.selected.size(); ++i)
    {
        if (i > 0)
            text += ", ";
        text.AppendFormat("%s: %d", tally.selected[i].name.c_str(), tally.selected[i].particles);
    }
    return text + ")";
}

} // namespace

ParticleTally CountParticles(const Flarion::FlarionSystem* system,
                             const PLib::POSelectionManager* selection)
{
    ParticleTally tally;
    if (!system)
        return tally;
    for (const Flarion::FlarionFx* fx : system->GetFlarions())
        tally.total += ParticlesOf(fx);
    if (!selection)
        return tally;
    std::vector<const Flarion::FlarionFx*> seen;
    for (const PLib::PropertyOwner* owner : selection->GetSelection())
    {
        const Flarion::FlarionFx* fx = EffectOf(*system, owner);
        // Two selected owners of one effect give a single entry, at the place of the first.
        // Effects are compared by address, so two with the same name keep an entry each.
        if (!fx || std::find(seen.begin(), seen.end(), fx) != seen.end())
            continue;
        seen.push_back(fx);
        tally.selected.push_back({fx->GetName(), ParticlesOf(fx)});
    }
    return tally;
}

void LiveStatistics::AddFrame(double updateSeconds, double buildSeconds, double drawSeconds)
{
    ++frames_;
    update_ += updateSeconds;
    build_ += buildSeconds;
    draw_ += drawSeconds;
}

bool LiveStatistics::Publish(double now, const ParticleTally& particles)
{
    // Times added before the first call belong to no measured window, so they are dropped here.
    if (!started_)
    {
        started_ = true;
        windowStart_ = now;
        frames_ = 0;
        update_ = build_ = draw_ = 0.0;
        return false;
    }
    if (!IsDue(now))
        return false;
    // IsDue has passed, so elapsed is at least 1.0 and the division below cannot be by zero.
    const double elapsed = now - windowStart_;
    snapshot_.valid = true;
    snapshot_.framesPerSecond = frames_ / elapsed;
    // Turns a sum of seconds into milliseconds per frame: 50 frames give 1000 / 50 = 20, and an
    // update sum of 0.02 s becomes 0.4 ms. A window without frames shows zeros.
    const double perFrame = frames_ > 0 ? 1000.0 / frames_ : 0.0;
    snapshot_.updateMs = update_ * perFrame;
    snapshot_.buildMs = build_ * perFrame;
    snapshot_.drawMs = draw_ * perFrame;
    snapshot_.particles = particles;
    // The next window starts now, not one second after the last start, so a late call is not
    // followed by a short window to catch up.
    windowStart_ = now;
    frames_ = 0;
    update_ = build_ = draw_ = 0.0;
    return true;
}

CString LiveStatistics::StatusText(const Snapshot& snapshot)
{
    if (!snapshot.valid)
        return CString();
    return ParticleText(snapshot.particles) +
           CString::Formatted(" | %.1f fps | Update ", snapshot.framesPerSecond) +
           Milliseconds(snapshot.updateMs) + ", build " + Milliseconds(snapshot.buildMs) +
           ", draw " + Milliseconds(snapshot.drawMs);
}

std::vector<CString> LiveStatistics::OverlayLines(const Snapshot& snapshot)
{
    std::vector<CString> lines;
    if (!snapshot.valid)
        return lines;
    lines.push_back(CString::Formatted("Particles: %d", snapshot.particles.total));
    // Has a line for each selected effect, indented under the total; without a selection the list
    // goes straight on to the frame rate.
    for (const ParticleTally::Effect& effect : snapshot.particles.selected)
        lines.push_back(CString::Formatted("  %s: %d", effect.name.c_str(), effect.particles));
    lines.push_back(CString::Formatted("%.1f fps", snapshot.framesPerSecond));
    lines.push_back("Update " + Milliseconds(snapshot.updateMs));
    lines.push_back("Build " + Milliseconds(snapshot.buildMs));
    lines.push_back("Draw " + Milliseconds(snapshot.drawMs));
    return lines;
}
