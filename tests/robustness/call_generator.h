// Seeded random call lists of a careless or hostile client, and the named
// extreme-geometry cases. The lists depend on the seed alone, never on what
// the calls return, so the same seed always gives the same list.
#pragma once

#include "call_list.h"

#include <cstdint>
#include <string>
#include <vector>

namespace robustness {

enum class Profile {
    // Every argument the signatures allow: ids of every kind, NULL for every
    // pointer, coordinates, sizes and widths up to the 32-bit limits.
    Hostile,
    // The same calls, ids and pointers as a careful client's geometry:
    // coordinates from -200 to 1000, sizes up to 1200, line widths up to 10,
    // at most 64 points, segments, rectangles or arcs per call.
    Moderate,
};

class CallGenerator {
public:
    CallGenerator(uint64_t seed, Profile profile);
    // Appends the next call, or the few calls of an embedded named case.
    void Next(std::vector<Call> *out);

private:
    uint64_t Bits();
    uint32_t UniformBelow(uint32_t n);
    bool Percent(uint32_t p);
    template <class T>
    T OneOf(std::initializer_list<T> values);

    int64_t Coordinate();
    int64_t Extent();            // a width or height of a drawing request
    void AllocationSize(int64_t *width, int64_t *height);
    int64_t Angle();
    int64_t LineWidth();
    int64_t Pixel();
    int64_t Short();             // a member of XPoint and the other records
    int64_t Count(size_t elements);
    int64_t AnyInt();

    int64_t DisplaySel();
    int64_t DrawableSel();
    int64_t TargetSel();         // a drawing target: mostly live windows and pixmaps
    int64_t GcSel();
    int64_t FontStructSel();
    int64_t FontIdSel();
    int64_t ImageSel();

    std::string Text(size_t max_length);
    std::string FontName();
    std::string ColorName();
    // Up to max_elements records of 16-bit members laid out as `pattern`
    // says: 'c' a coordinate, 'e' an extent, 'a' an angle (XPoint is "cc",
    // XSegment "cccc", XRectangle "ccee", XArc "cceeaa").
    std::string Records(size_t max_elements, const char *pattern);
    size_t ElementCount(size_t max_elements);

    void GcValues(Call *call);
    Call FamilyCall(Op op);
    Call Make(Op op, std::initializer_list<int64_t> args, std::string bytes = std::string());

    uint64_t state_;
    Profile profile_;
};

// The cases of extreme geometry that once made the platform's drawing code
// hang, crash or corrupt its heap, each as the calls that set up the GC and
// draw into drawable selector `target` with GC selector `gc`, and that put
// the GC back to a 1-pixel solid line afterwards.
struct NamedCase {
    const char *name;
    std::vector<Call> calls;
};
std::vector<NamedCase> ExtremeGeometryCases(int64_t target, int64_t gc);

}  // namespace robustness
