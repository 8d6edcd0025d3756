#pragma once
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Render/SpriteAtlas.h"
#include "engine/Render/SpriteRenderer.h"
#include "engine/Scene/Fields.h"
#include "engine/UI/Button.h"
#include "engine/UI/InputField.h"
#include "framework/Events/MouseEventType.h"
#include "framework/Interface/VirtualRevista/Assets/PageImageSource.h"
#include "framework/Interface/VirtualRevista/ContentButton.h"
#include "framework/Interface/VirtualRevista/InitializedEvent.h"
#include "framework/Interface/VirtualRevista/PageDefinition.h"

namespace OskUtils::Interface::VirtualRevista {

// The magazine viewer: one double page at a time, its neighbours kept loaded, page and
// chapter turning, a typed page number, a contents panel, and up to four page regions
// whose details show small while hovered and large when clicked.
class VirtualRevista : public engine::Component {
public:
    static constexpr int maxPageRegions = 4;

    // General
    bool useAtlas = false;
    std::shared_ptr<engine::SpriteAtlas> spriteAtlas;
    std::vector<engine::Ref<engine::GameObject>> pageColliders;
    engine::Ref<engine::SpriteRenderer> doublePageRenderer;
    engine::Ref<engine::SpriteRenderer> previewImage;
    bool autoLoad = true;
    // Pages
    int neighboringPagesToCache = 2;
    std::vector<PageDefinition> pages;
    // Navigation
    engine::Ref<engine::InputField> pageNumberField;
    std::vector<engine::Ref<engine::GameObject>> nextBtn, prevBtn;
    std::vector<engine::Ref<engine::GameObject>> nextChapterBtns, prevChapterBtns;
    engine::Ref<engine::GameObject> previewFrame;
    bool canNavigate = true;
    bool hasContent = true;
    std::vector<int> chapterPageNumbers;
    // Content
    engine::Ref<engine::GameObject> content;
    std::vector<engine::Ref<ContentButton>> contentButtons;
    engine::Ref<engine::Button> contentCloseButton;
    engine::Ref<engine::GameObject> contentOpenButton;
    // Detail View
    engine::Ref<engine::GameObject> detailViewHolder;
    engine::Ref<engine::SpriteRenderer> detailView;
    engine::Ref<engine::GameObject> detailViewBackButton;
    // A tap on the dimmed backdrop closes the detail too; Escape always does.
    engine::Ref<engine::GameObject> detailViewBackdrop;
    // Image Location
    std::string doubleLocationInResources;
    std::string detailLocationInResources;

    // Run-time state
    int currentDefinitionIndex = -1;
    int minPageNumber = 0;
    int maxPageNumber = 0;
    std::array<bool, maxPageRegions> isOver{};
    bool isInitialized = false;

    engine::Event<int> PageChanged;
    engine::Event<bool> DetailedViewEnabled;
    engine::Event<bool> ContentHandler;
    InitializedEvent Initialized;

    static void reflect(engine::Fields<VirtualRevista>& f);
    void start() override;
    void update() override;

    bool LoadPage(int pageNr);
    void LoadContentPage(int pageNr);
    int CurrentPageNumber();
    bool BlockPreview() const { return blockPreview; }
    void BlockPreview(bool block);
    void DoCloseDetails(engine::GameObject* target, OskUtils::Events::MouseEventType type);

    // Next and previous double page (while navigation is allowed).
    void NextPage();
    void PreviousPage();
    // To the first page of the next (1) or previous (-1) chapter.
    void JumpChapter(int direction);
    void OpenContent();
    void CloseContent(double delay);

    // The current definition; null before the first page.
    PageDefinition* currentDefinition();
    bool isDetailViewOpen() const;
    const PageImageSource& images() const { return images_; }

private:
    void wireRegions();
    void wireContent();
    void wirePageControls();
    void wireChapterControls();
    void applyNumberField();
    void turn(int delta);
    void writeField(int value);
    std::optional<int> fieldNumber() const;
    void updateCache();
    void loadDetails(PageDefinition& definition);
    void onRegionEvent(int region, OskUtils::Events::MouseEventType type);
    void updatePreview();
    engine::Routine closeContentRoutine(double delay);
    engine::Routine unblockAtEndOfFrame();

    bool blockPreview = false;
    PageImageSource images_;
    std::set<std::string> reportedMissing_;  // double pages already reported missing
    engine::RoutineHandle closing_;
    engine::RoutineHandle unblocking_;
};

}  // namespace OskUtils::Interface::VirtualRevista
