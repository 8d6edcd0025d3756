/*
 * Compares two recorded draw lists by their item hashes and turns the differences into a few
 * screen rectangles. `between` trims the common start and end, gathers the boxes of the remaining
 * items from both lists and hands them to `merge`. There close boxes are joined, then the cheapest
 * pairs until the count fits, and a result covering over half the screen becomes the whole screen.
 * Nothing is kept between calls.
 */
#include "engine/Render/DirtyRegions.h"

#include <algorithm>
#include <cmath>

#include "engine/Render/DrawList.h"

namespace engine::DirtyRegions {

namespace {
using Items = std::vector<DrawList::Item>;

// Whole pixels inside the screen; empty when nothing is left.
Rect onScreen(const Rect& r, int width, int height) {
    // Rounding outwards keeps pixels that are only partly covered: x from 2.3 to 5.1 becomes 2 to
    // 6.
    float x0 = std::max(0.0f, std::floor(r.x)), y0 = std::max(0.0f, std::floor(r.y));
    float x1 = std::min(float(width), std::ceil(r.xMax())), y1 = std::min(float(height), std::ceil(r.yMax()));
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect join(const Rect& a, const Rect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.xMax(), b.xMax()), y1 = std::max(a.yMax(), b.yMax());
    return {x0, y0, x1 - x0, y1 - y0};
}

float area(const Rect& r) { return r.width * r.height; }

// Closer than a few pixels: one rectangle is cheaper than two passes.
bool near(const Rect& a, const Rect& b) {
    const float gap = 8;
    return a.x <= b.xMax() + gap && b.x <= a.xMax() + gap && a.y <= b.yMax() + gap && b.y <= a.yMax() + gap;
}

void addItem(std::vector<Rect>& out, const DrawList::Item& i, int width, int height) {
    Rect r = onScreen(i.bounds, width, height);
    // A box wholly off screen has no width left and adds nothing to redraw.
    if (r.width > 0) out.push_back(r);
}
}  // namespace

std::vector<Rect> between(const DrawList& before, const DrawList& after, int width, int height) {
    const Items& a = before.items();
    const Items& b = after.items();
    // The same drawing at the start and at the end of both lists is left alone.
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head].hash == b[head].hash) ++head;
    // The tail may not run into the head, or one item would be counted twice: for the lists A A
    // and A the head is 1, the tail 0, and one old item is left over.
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail].hash == b[b.size() - 1 - tail].hash) ++tail;
    size_t na = a.size() - head - tail, nb = b.size() - head - tail;
    std::vector<Rect> changed;
    if (na == nb) {
        // The same number of items between: those that match in place stay.
        for (size_t k = head; k < head + na; ++k) {
            if (a[k].hash == b[k].hash) continue;
            addItem(changed, a[k], width, height);
            addItem(changed, b[k], width, height);
        }
    } else {
        // With different counts the places no longer correspond, so the items of both middles all
        // count, even equal ones.
        for (size_t k = head; k < head + na; ++k) addItem(changed, a[k], width, height);
        for (size_t k = head; k < head + nb; ++k) addItem(changed, b[k], width, height);
    }
    return merge(std::move(changed), width, height);
}

std::vector<Rect> merge(std::vector<Rect> rects, int width, int height, size_t most) {
    // Joining pairs costs the cube of the count: past a few dozen, one box around all.
    if (rects.size() > 64) {
        Rect all = rects.front();
        for (const Rect& r : rects) all = join(all, r);
        rects = {all};
    }
    // A joined box may now be near one that was passed over before, so the search starts again
    // after each join. Each join removes a rectangle, which makes the loop end.
    bool joined = true;
    while (joined) {
        joined = false;
        for (size_t i = 0; i < rects.size() && !joined; ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                if (near(rects[i], rects[j])) {
                    rects[i] = join(rects[i], rects[j]);
                    rects.erase(rects.begin() + long(j));
                    joined = true;
                    break;
                }
    }
    while (rects.size() > most) {
        size_t bi = 0, bj = 1;
        float best = -1;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                // The area the joint box adds beyond the two: 10x10 boxes side by side with a gap
                // of 20 give 40x10, so 400 - 100 - 100 = 200.
                float waste = area(join(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (best < 0 || waste < best) best = waste, bi = i, bj = j;
            }
        rects[bi] = join(rects[bi], rects[bj]);
        rects.erase(rects.begin() + long(bj));
    }
    float total = 0;
    for (const Rect& r : rects) total += area(r);
    if (total > 0.5f * float(width) * float(height)) return {Rect{0, 0, float(width), float(height)}};
    return rects;
}

}  // namespace engine::DirtyRegions
