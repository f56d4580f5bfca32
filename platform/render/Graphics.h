// The drawing core on an SDL renderer: the atlas textures, the batch, and the world pass that
// sorts the active drawables and draws them through the main camera. The display owns one.
#pragma once

#include "platform/render/Batch.h"
#include "platform/render/Drawable.h"

#include <SDL_render.h>
#include <cstdint>
#include <vector>

namespace platform {

class Camera;

/// Drawn after the world, in the reference screen (the UI, the frame rate).
class Overlay {
  public:
    virtual ~Overlay() = default;
    virtual void drawOverlay(Batch& batch) = 0;
};

/// Lets the software renderer's copies read `texture`'s pixels from `pixels` (same size and
/// format) instead of through SDL, which would allocate. The owner keeps both alive until it
/// calls forgetTexturePixels.
void shareTexturePixels(SDL_Texture* texture, SDL_Surface* pixels);
void forgetTexturePixels(SDL_Texture* texture);

class Graphics : public TextureSource {
  public:
    explicit Graphics(SDL_Renderer* renderer);
    ~Graphics() override;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    /// The graphics of the open display, or nullptr.
    static Graphics* current();

    SDL_Renderer* renderer() const { return m_renderer; }
    Batch& batch() { return m_batch; }

    /// Lays the atlas out if sprites were added since; once pixels are wanted, also paints it
    /// and uploads its pages.
    void prepareAtlas(float density);
    /// From now on the atlas is painted and uploaded: a frame is about to be rasterized. Until
    /// then drawables find no textures and add nothing.
    void wantPixels(float density);
    bool wantsPixels() const { return m_wantsPixels; }
    /// While set, the atlas's first-screen page is painted at once and the others on worker
    /// threads, each page uploaded when it is ready; a page a sprite was asked for on is waited for
    /// (the next screen's come before the rest). Cleared, the next frame waits for them all.
    void setPaintInBackground(bool background) { m_paintInBackground = background; }
    /// While set, a painted page is uploaded only once a sprite on it was asked for by name
    /// (SpriteAtlas::pageWanted): before the frame that draws it, as scenes look their sprites up
    /// when they are built. The others wait for uploadNextPage, or for the setting to be cleared
    /// (the next frame then uploads them all). A window's first screens use it; headless runs never.
    void setUploadOnDemand(bool onDemand) { m_uploadOnDemand = onDemand; }
    bool uploadsOnDemand() const { return m_uploadOnDemand; }
    /// Uploads the next kUploadRows rows of a painted page that is not up yet, so the pages no
    /// screen has asked for go up over several frames instead of one 16 MB upload in a frame; the
    /// page is used once all its rows are up. False once every page is up (pages still being
    /// painted in the background count as to come).
    bool uploadNextPage();
    static constexpr int kUploadRows = 256;
    /// Pages uploaded so far.
    int uploadedPageCount() const;
    SDL_Texture* page(int index, bool flash);
    /// The flash look of a page, made and uploaded when first asked for: most screens never
    /// show a hit. Pages with sprites that may flash (SpriteAtlas::mayFlash) have theirs made
    /// before the next frame is drawn, so the first hit in play finds it ready.
    SDL_Texture* flashPage(int index);
    /// Whether flash looks are made ahead (see flashPage): for a display that shows every frame. A
    /// headless run drawing one screenshot keeps to the pages a hit asks for (their memory).
    void setMakesFlashAhead(bool ahead) { m_flashAhead = ahead; }
    /// Whether the flash look of a page is made (without making it).
    bool hasFlashPage(int index) const {
        return index >= 0 && index < static_cast<int>(m_flashPages.size()) &&
               m_flashPages[static_cast<std::size_t>(index)];
    }
    /// Frees the flash pages (their textures, mirror images and the atlas's flash pixels); a
    /// page's are made again at its next hit.
    void releaseFlashPages();

    /// Draws every active drawable through `camera` (nothing when null) into the batch.
    void drawWorld(const Camera* camera);
    /// The mirror image of an atlas page (plain or flash), made on first use; nullptr for any
    /// other texture.
    SDL_Texture* mirrored(SDL_Texture* texture) override;
    /// The pixels behind a page texture (plain or flash) or a shared texture; nullptr for any
    /// other.
    SDL_Surface* pixels(SDL_Texture* texture) override;

    /// Drawables drawn by the last world pass (after culling they may add nothing).
    int lastDrawableCount() const { return m_lastCount; }

    /// A drawable with what its place in the drawing order is decided by, read once a frame.
    struct Item {
        Drawable* drawable;
        int layer;
        int order;
        float depth;
        std::uint64_t sequence;
    };

  private:
    void releaseTextures();
    /// Uploads the painted pages not up yet: all of them, or only the wanted ones while on demand.
    void uploadPages();
    void uploadPage(std::size_t index);
    /// Uploads the next rows of the page going up in parts (all of them when `all`); true once
    /// the page is up and in m_pages.
    bool continuePartialUpload(bool all);
    /// Makes the flash pages of the uploaded pages whose sprites may flash.
    void makeFlashPages();
    /// Puts m_items in drawing order: layer, order in layer, farther depth first, sequence.
    void sortItems();

    SDL_Renderer* m_renderer;
    Batch m_batch;
    std::vector<SDL_Texture*> m_pages;
    std::vector<SDL_Texture*> m_flashPages;
    // Mirror images of m_pages and m_flashPages by the same index, null until first asked for.
    std::vector<SDL_Texture*> m_mirroredPages;
    std::vector<SDL_Texture*> m_mirroredFlashPages;
    // The atlas's own pixel buffers of m_pages and m_flashPages, wrapped (not copied) by index.
    std::vector<SDL_Surface*> m_pageSurfaces;
    std::vector<SDL_Surface*> m_flashSurfaces;
    // The page going up in parts (uploadNextPage): drawn from only once all its rows are up.
    SDL_Texture* m_partial = nullptr;
    std::size_t m_partialPage = 0;
    int m_partialRows = 0;
    int m_partialLayout = -1;
    int m_atlasGeneration = -1;
    int m_layoutGeneration = -1;
    int m_wantedGeneration = -1;
    int m_flashGeneration = 0;
    bool m_flashAhead = false;
    bool m_uploadOnDemand = false;
    bool m_lastPassOnDemand = false; // the last upload pass left unwanted pages out
    bool m_wantsPixels = false;
    bool m_paintInBackground = false;
    std::vector<Item> m_items;
    int m_lastCount = 0;
};

} // namespace platform
