#include "engine/backend/web/WebShare.h"

#include <emscripten.h>

namespace engine::web {
namespace {
// clang-format off
EM_JS(int, js_can_share, (int picture), {
    if (typeof navigator.share !== "function") return 0;
    if (!picture) return 1;
    try {
        const probe = new File([new Uint8Array(1)], "lineup.png", {type: "image/png"});
        return typeof navigator.canShare === "function" && navigator.canShare({files: [probe]}) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// Opens the sheet; its number, by which its outcome is asked.
EM_JS(int, js_open_share_sheet, (const char* title, const char* text, const char* file, const char* fragment), {
    const shares = Module.lineupShares || (Module.lineupShares = {next: 1, outcomes: new Map()});
    const id = shares.next++;
    shares.outcomes.set(id, "pending");
    const settle = (outcome) => { if (shares.outcomes.has(id)) shares.outcomes.set(id, outcome); };
    try {
        const data = {title: UTF8ToString(title)};
        if (UTF8ToString(text)) data.text = UTF8ToString(text);
        const path = UTF8ToString(file);
        if (path)
            data.files = [new File([FS.readFile(path)], path.slice(path.lastIndexOf("/") + 1), {type: "image/png"})];
        else  // a friend opens the game from it, on the fragment's challenge when there is one
            data.url = location.origin + location.pathname + (UTF8ToString(fragment) ? "#" + UTF8ToString(fragment) : "");
        navigator.share(data).then(() => settle("shared"), (e) => {
            if (e && e.name === "AbortError") return settle("cancelled");
            console.warn("lineup: the share sheet refused: " + e);
            settle("failed");
        });
    } catch (e) {
        console.warn("lineup: the share sheet cannot open: " + e);
        settle("failed");
    }
    return id;
});
EM_JS(int, js_share_outcome, (int id), {
    return ["pending", "shared", "cancelled", "failed"].indexOf(Module.lineupShares.outcomes.get(id));
});
EM_JS(void, js_forget_share, (int id), { Module.lineupShares.outcomes.delete(id); });
// clang-format on

class PageShareSheet : public ShareSheet {
public:
    explicit PageShareSheet(const ShareRequest& request)
        : id_(js_open_share_sheet(request.title.c_str(), request.text.c_str(), request.pngFile.c_str(),
                                  request.linkFragment.c_str())) {}
    ~PageShareSheet() override { js_forget_share(id_); }
    PageShareSheet(const PageShareSheet&) = delete;
    PageShareSheet& operator=(const PageShareSheet&) = delete;

    ShareOutcome Outcome() override {
        switch (js_share_outcome(id_)) {
            case 0:
                return ShareOutcome::Pending;
            case 1:
                return ShareOutcome::Shared;
            case 2:
                return ShareOutcome::Cancelled;
            default:
                return ShareOutcome::Failed;
        }
    }

private:
    int id_;
};
}  // namespace

bool PageCanShare(const ShareRequest& request) { return js_can_share(request.pngFile.empty() ? 0 : 1) != 0; }

std::unique_ptr<ShareSheet> OpenPageShareSheet(const ShareRequest& request) {
    return std::make_unique<PageShareSheet>(request);
}

}  // namespace engine::web
