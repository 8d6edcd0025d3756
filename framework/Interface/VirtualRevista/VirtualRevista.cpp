/*
 * Runs a magazine viewer: page requests become a shown double page, with hover previews and an
 * enlarged detail view. Buttons and the number field lead to LoadPage, which updates the field and
 * the current index, lets updateCache load and release pictures, then raises PageChanged. The
 * number field also serves as the state that turn and JumpChapter start from. Region events pick
 * from the current definition's detailSprites by region number. canNavigate holds back page turns
 * and blockPreview the regions, and two routines lift that block after the contents panel closes.
 */
#include "framework/Interface/VirtualRevista/VirtualRevista.h"

#include <algorithm>
#include <charconv>

#include "engine/Input/Input.h"
#include "engine/Platform/Console.h"
#include "engine/Scene/ComponentRegistry.h"
#include "framework/Common/Exceptions.h"
#include "framework/Events/MouseEventProccessor.h"
#include "framework/Events/MouseEventSystem.h"

namespace OskUtils::Interface::VirtualRevista {

using OskUtils::Events::MouseEventSystem;
using OskUtils::Events::MouseEventType;

void VirtualRevista::reflect(engine::Fields<VirtualRevista>& f) {
    // General
    f.field("useAtlas", &VirtualRevista::useAtlas)
        .field("spriteAtlas", &VirtualRevista::spriteAtlas)
        .field("pageColliders", &VirtualRevista::pageColliders)
        .field("doublePageRenderer", &VirtualRevista::doublePageRenderer)
        .field("previewImage", &VirtualRevista::previewImage)
        .field("autoLoad", &VirtualRevista::autoLoad);
    // Pages
    f.field("neighboringPagesToCache", &VirtualRevista::neighboringPagesToCache).field("pages", &VirtualRevista::pages);
    // Navigation
    f.field("pageNumberField", &VirtualRevista::pageNumberField)
        .field("nextBtn", &VirtualRevista::nextBtn)
        .field("prevBtn", &VirtualRevista::prevBtn)
        .field("nextChapterBtns", &VirtualRevista::nextChapterBtns)
        .field("prevChapterBtns", &VirtualRevista::prevChapterBtns)
        .field("previewFrame", &VirtualRevista::previewFrame)
        .field("canNavigate", &VirtualRevista::canNavigate)
        .field("hasContent", &VirtualRevista::hasContent)
        .field("chapterPageNumbers", &VirtualRevista::chapterPageNumbers);
    // Content
    f.field("content", &VirtualRevista::content)
        .field("contentButtons", &VirtualRevista::contentButtons)
        .field("contentCloseButton", &VirtualRevista::contentCloseButton)
        .field("contentOpenButton", &VirtualRevista::contentOpenButton);
    // Detail View
    f.field("detailViewHolder", &VirtualRevista::detailViewHolder)
        .field("detailView", &VirtualRevista::detailView)
        .field("detailViewBackButton", &VirtualRevista::detailViewBackButton)
        .field("detailViewBackdrop", &VirtualRevista::detailViewBackdrop);
    // Image Location
    f.field("doubleLocationInResources", &VirtualRevista::doubleLocationInResources)
        .field("detailLocationInResources", &VirtualRevista::detailLocationInResources);
}

void VirtualRevista::start() {
    // The image source has to be set up before the first LoadPage below, which already fetches
    // pictures through it.
    images_.useAtlas = useAtlas;
    images_.atlas = spriteAtlas;
    if (previewFrame) previewFrame->setActive(false);
    // First number of the first double page, or 0 without pages; it is the lower limit in
    // CurrentPageNumber and the field's starting value.
    minPageNumber = pages.empty() || pages.front().pageNumbers.empty() ? 0 : pages.front().pageNumbers.front();
    wireRegions();
    if (hasContent) wireContent();
    if (pageNumberField) {
        pageNumberField->onEndEdit.add(*this, [this](const std::string&) { applyNumberField(); });
        writeField(minPageNumber);
    }
    OskUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    // Calls LoadPage directly, which does not consult maxPageNumber; that limit is set further
    // down.
    if (autoLoad && !pages.empty() && !pages.front().pageNumbers.empty()) LoadPage(pages.front().pageNumbers.front());
    wirePageControls();
    // Back button and backdrop share one handler, which ignores everything but a click.
    for (engine::GameObject* closer : {detailViewBackButton.get(), detailViewBackdrop.get()})
        if (closer)
            closer->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
                *this, [this](engine::GameObject* target, MouseEventType type) { DoCloseDetails(target, type); });
    // The left number of the last double page: for 6-7 it is 7 - 1 = 6. CurrentPageNumber uses it
    // as the upper limit.
    maxPageNumber = pages.empty() || pages.back().pageNumbers.empty() ? 0 : pages.back().pageNumbers.back() - 1;
    wireChapterControls();
    Initialized.invoke();
    isInitialized = true;
}

void VirtualRevista::wireRegions() {
    // Capped because the region number also indexes isOver.
    size_t count = std::min<size_t>(pageColliders.size(), maxPageRegions);
    for (size_t i = 0; i < count; ++i) {
        if (!pageColliders[i]) continue;
        // The position in pageColliders is the region number, and that is the index into
        // detailSprites. An empty slot is skipped without shifting the others: on pages 2-3,
        // region 2 stands for 3_1.
        int region = int(i);
        pageColliders[i]->getOrAddComponent<MouseEventSystem>().MouseEvent.add(
            *this, [this, region](engine::GameObject*, MouseEventType type) { onRegionEvent(region, type); });
    }
}

void VirtualRevista::wireContent() {
    for (const engine::Ref<ContentButton>& entry : contentButtons) {
        if (!entry) continue;
        auto* button = entry->getComponent<engine::Button>();
        if (!button) continue;
        button->onClick.add(*this, [this, entry] {
            // The handle is tested again at click time, as the entry may have gone since the
            // wiring.
            if (entry) LoadPage(entry->chapterPageIndex);
        });
    }
    if (contentOpenButton)
        contentOpenButton->addComponent<MouseEventSystem>().MouseEvent.add(*this, [this](engine::GameObject*, MouseEventType type) {
            if (type == MouseEventType::CLICK) OpenContent();
        });
    if (contentCloseButton) contentCloseButton->onClick.add(*this, [this] { CloseContent(0.5); });
}

// Controls with an engine button are UI widgets; the others are scene objects that get
// pointer events. The page controls check canNavigate inside the turn itself.
void VirtualRevista::wirePageControls() {
    for (size_t i = 0; i < nextBtn.size(); ++i) {
        engine::GameObject* next = nextBtn[i].get();
        engine::GameObject* prev = i < prevBtn.size() ? prevBtn[i].get() : nullptr;
        // The next control decides for its pair whether it is wired as UI buttons or as scene
        // objects.
        if (next && next->getComponent<engine::Button>()) {
            next->getComponent<engine::Button>()->onClick.add(*this, [this] { NextPage(); });
            if (prev && prev->getComponent<engine::Button>())
                prev->getComponent<engine::Button>()->onClick.add(*this, [this] { PreviousPage(); });
            continue;
        }
        if (prev)
            prev->getOrAddComponent<MouseEventSystem>().MouseEvent.add(*this, [this](engine::GameObject*, MouseEventType type) {
                if (type == MouseEventType::CLICK) PreviousPage();
            });
        if (next)
            next->getOrAddComponent<MouseEventSystem>().MouseEvent.add(*this, [this](engine::GameObject*, MouseEventType type) {
                if (type == MouseEventType::CLICK) NextPage();
            });
    }
}

void VirtualRevista::wireChapterControls() {
    // With no chapters to jump to, the controls of both directions are hidden instead of wired.
    if (chapterPageNumbers.empty() || nextChapterBtns.empty()) {
        for (auto* list : {&nextChapterBtns, &prevChapterBtns})
            for (auto& control : *list)
                if (control) control->setActive(false);
        return;
    }
    for (size_t i = 0; i < nextChapterBtns.size(); ++i) {
        engine::GameObject* next = nextChapterBtns[i].get();
        engine::GameObject* prev = i < prevChapterBtns.size() ? prevChapterBtns[i].get() : nullptr;
        if (next && next->getComponent<engine::Button>()) {
            next->getComponent<engine::Button>()->onClick.add(*this, [this] { JumpChapter(1); });
            if (prev && prev->getComponent<engine::Button>())
                prev->getComponent<engine::Button>()->onClick.add(*this, [this] { JumpChapter(-1); });
            continue;
        }
        if (prev)
            prev->getOrAddComponent<MouseEventSystem>().MouseEvent.add(*this, [this](engine::GameObject*, MouseEventType type) {
                // JumpChapter does not look at canNavigate itself, unlike turn, so the click of a
                // scene object tests it here.
                if (type == MouseEventType::CLICK && canNavigate) JumpChapter(-1);
            });
        if (next)
            next->getOrAddComponent<MouseEventSystem>().MouseEvent.add(*this, [this](engine::GameObject*, MouseEventType type) {
                if (type == MouseEventType::CLICK && canNavigate) JumpChapter(1);
            });
    }
}

// Shows the double page that contains pageNr; either of its numbers will do. With an unknown
// number it returns false and leaves the field, the index and the pictures as they were, though
// the contents panel is closed by then.
bool VirtualRevista::LoadPage(int pageNr) {
    engine::Console::log("Loading:" + std::to_string(pageNr), this);
    if (hasContent) CloseContent(0);
    auto found = std::find_if(pages.begin(), pages.end(), [pageNr](const PageDefinition& d) { return d.contains(pageNr); });
    if (found == pages.end()) return false;
    writeField(pageNr);
    currentDefinitionIndex = int(found - pages.begin());
    updateCache();
    // Raised last, so listeners already find the new index, field and pictures in place.
    PageChanged.invoke(pageNr);
    return true;
}

void VirtualRevista::LoadContentPage(int pageNr) {
    writeField(pageNr);
    applyNumberField();
    LoadPage(pageNr);
}

// Empty, negative and non-numeric texts count as 0.
std::optional<int> VirtualRevista::fieldNumber() const {
    if (!pageNumberField) return std::nullopt;
    const std::string& text = pageNumberField->text();
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be one int: "12a" stops early and a number too large sets the error,
    // so both give nullopt. CurrentPageNumber then goes on with 0, while turn does nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// More than a getter: it rounds down to an even number, clamps to the page limits and corrects the
// field to match. With limits 2 and 6, "5" gives 4, "99" gives 6 and "abc" gives 2.
int VirtualRevista::CurrentPageNumber() {
    int value = std::max(fieldNumber().value_or(0), 0) & ~1;
    value = std::min(std::max(value, minPageNumber), maxPageNumber);
    if (pageNumberField && pageNumberField->text() != std::to_string(value)) writeField(value);
    return value;
}

void VirtualRevista::applyNumberField() { LoadPage(CurrentPageNumber()); }

void VirtualRevista::writeField(int value) {
    if (pageNumberField) pageNumberField->setText(std::to_string(value));
}

// Writes the moved number first and lets applyNumberField clamp it. With limits 2 and 6, a step on
// from 4 gives 6, and a step on from 6 writes 8, which is pulled back to 6.
void VirtualRevista::turn(int delta) {
    if (!canNavigate) return;
    std::optional<int> value = fieldNumber();
    if (!value) return;
    writeField(*value + delta);
    applyNumberField();
}

void VirtualRevista::NextPage() { turn(2); }
void VirtualRevista::PreviousPage() { turn(-2); }

// Picks the nearest chapter beyond the current page in one pass, so chapterPageNumbers need not be
// sorted. With 14, 2, 8 and current page 8, direction 1 finds 14 and -1 finds 2. Past the last or
// first chapter there is no target and the page stays.
void VirtualRevista::JumpChapter(int direction) {
    if (direction != -1 && direction != 1)
        throw Common::ArgumentException("Valid values for direction are -1 and 1!", "direction");
    int current = CurrentPageNumber();
    std::optional<int> target;
    for (int chapterPage : chapterPageNumbers) {
        if (direction == 1 && chapterPage > current && (!target || chapterPage < *target)) target = chapterPage;
        if (direction == -1 && chapterPage < current && (!target || chapterPage > *target)) target = chapterPage;
    }
    if (target) LoadPage(*target);
}

// Null when the index lies outside pages, so callers have to test it.
PageDefinition* VirtualRevista::currentDefinition() {
    if (currentDefinitionIndex < 0 || currentDefinitionIndex >= int(pages.size())) return nullptr;
    return &pages[size_t(currentDefinitionIndex)];
}

// The current double page and neighboringPagesToCache on each side hold their pictures;
// only the current one holds its details. The new page is shown before the old ones are
// released, so that the renderer does not keep a released picture alive.
void VirtualRevista::updateCache() {
    // Must be a valid index, since pages is accessed with it below; LoadPage sets it from a found
    // entry just before the call.
    int c = currentDefinitionIndex;
    int n = std::max(neighboringPagesToCache, 0);
    for (int i = 0; i < int(pages.size()); ++i) {
        PageDefinition& d = pages[size_t(i)];
        // With the current index 3 and one neighbour, entries 2, 3 and 4 are active. At either end
        // the range simply runs past the list.
        d.isActiveInCache = i >= c - n && i <= c + n;
        if (d.isActiveInCache && !d.page) d.page = images_.load(doubleLocationInResources, d.ToString());
        // insert reports true for a new name only, so a missing picture is logged once and not on
        // each page turn.
        if (d.isActiveInCache && !d.page && reportedMissing_.insert(d.ToString()).second)
            engine::Console::logError(gameObject().path() + ": double page '" + d.ToString() + "' is missing (" +
                                          (images_.useAtlas ? "not in the atlas" : "no picture Resources/" + doubleLocationInResources + d.ToString()) +
                                          "); it shows blank",
                                      this);
    }
    PageDefinition& current = pages[size_t(c)];
    loadDetails(current);
    if (doublePageRenderer) doublePageRenderer->sprite = current.page;
    for (int i = 0; i < int(pages.size()); ++i) {
        PageDefinition& d = pages[size_t(i)];
        if (!d.isActiveInCache) images_.release(d.page);
        if (i != c)
            for (auto& detail : d.detailSprites) images_.release(detail);
        if (i != c) d.detailSprites.clear();
    }
}

// For each page number in order: number_1 and number_2 (2_1, 2_2, 3_1, 3_2).
void VirtualRevista::loadDetails(PageDefinition& definition) {
    // Missing pictures are kept as null entries; leaving them out would shift later details onto
    // the wrong regions.
    std::vector<std::shared_ptr<engine::Sprite>> fresh;
    for (int number : definition.pageNumbers)
        for (int k = 1; k <= 2; ++k)
            fresh.push_back(images_.load(detailLocationInResources, std::to_string(number) + "_" + std::to_string(k)));
    // After the swap fresh holds the previous list, which is released once the new pictures are
    // already held.
    std::swap(fresh, definition.detailSprites);
    for (auto& old : fresh) images_.release(old);
}

bool VirtualRevista::isDetailViewOpen() const { return detailViewHolder && detailViewHolder->activeSelf(); }

void VirtualRevista::onRegionEvent(int region, MouseEventType type) {
    // Covers hover and click alike, so regions under the contents panel do not react.
    if (blockPreview) return;
    PageDefinition* current = currentDefinition();
    auto detail = [&](int i) -> std::shared_ptr<engine::Sprite> {
        if (!current || i >= int(current->detailSprites.size())) return nullptr;
        return current->detailSprites[size_t(i)];
    };
    switch (type) {
        case MouseEventType::ENTER:
        case MouseEventType::EXIT:
            // Each region keeps its own flag, so leaving one can fall back to another that is
            // still hovered.
            isOver[size_t(region)] = type == MouseEventType::ENTER;
            updatePreview();
            break;
        case MouseEventType::CLICK: {
            auto image = detail(region);
            // A click does nothing when a detail is already open or this region has no picture.
            if (isDetailViewOpen() || !image) return;
            if (detailView) detailView->sprite = image;
            if (detailViewHolder) detailViewHolder->setActive(true);
            DetailedViewEnabled.invoke(true);
            // Move capture and navigation stay off while the detail is open; DoCloseDetails turns
            // both on again.
            OskUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = false;
            canNavigate = false;
            break;
        }
        default: break;
    }
}

// The highest hovered region with a detail wins.
void VirtualRevista::updatePreview() {
    // Hidden first, so the frame stays hidden when no hovered region has a detail.
    if (previewFrame) previewFrame->setActive(false);
    PageDefinition* current = currentDefinition();
    if (!current) return;
    // There is no break on purpose of the order: each later match overwrites the one before, so
    // with regions 1 and 3 hovered the preview ends on 3.
    for (size_t i = 0; i < maxPageRegions; ++i) {
        if (!isOver[i] || i >= current->detailSprites.size() || !current->detailSprites[i]) continue;
        if (previewFrame) previewFrame->setActive(true);
        if (previewImage) previewImage->sprite = current->detailSprites[i];
    }
}

void VirtualRevista::update() {
    if (isDetailViewOpen() && engine::Input::getKeyDown(engine::KeyCode::Escape))
        DoCloseDetails(nullptr, MouseEventType::CLICK);
}

void VirtualRevista::DoCloseDetails(engine::GameObject*, MouseEventType type) {
    if (type != MouseEventType::CLICK) return;
    if (detailViewHolder) detailViewHolder->setActive(false);
    DetailedViewEnabled.invoke(false);
    OskUtils::Events::MouseEventProccessor::Instance().captureMouseMouveEvents = true;
    canNavigate = true;
}

// Blocking takes effect at once, unblocking at the end of the frame, so pointer events handled
// before then still meet the block. A pending unblock is stopped first, or it would undo a newer
// block.
void VirtualRevista::BlockPreview(bool block) {
    stopRoutine(unblocking_);
    if (block) blockPreview = true;
    else unblocking_ = startRoutine(unblockAtEndOfFrame());
}

engine::Routine VirtualRevista::unblockAtEndOfFrame() {
    co_await engine::waitForEndOfFrame();
    blockPreview = false;
}

void VirtualRevista::OpenContent() {
    // A close still waiting would unblock the regions under the open panel.
    stopRoutine(closing_);
    // An unblock already waiting for the end of the frame would have the same effect as a late
    // close.
    stopRoutine(unblocking_);
    if (content) content->setActive(true);
    ContentHandler.invoke(true);
    blockPreview = true;
}

// A new close replaces one still waiting, so the latest delay counts.
void VirtualRevista::CloseContent(double delay) {
    stopRoutine(closing_);
    closing_ = startRoutine(closeContentRoutine(delay));
}

// The panel is hidden and listeners are told before the wait; the delay holds back just the
// unblocking. The close button passes 0.5 seconds, LoadPage passes 0 and skips the wait.
engine::Routine VirtualRevista::closeContentRoutine(double delay) {
    if (content) content->setActive(false);
    if (contentOpenButton) contentOpenButton->setActive(true);
    ContentHandler.invoke(false);
    if (delay > 0) co_await engine::waitForSeconds(delay);
    BlockPreview(false);
}

REGISTER_COMPONENT(VirtualRevista);

}  // namespace OskUtils::Interface::VirtualRevista
