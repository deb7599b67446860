#pragma once
// The game's one palette. Every screen takes its colours from here so that
// the HUD, the panels and the menus read as one game: dark translucent
// panels, white text with a dark outline over the 3D scene, gold for
// diamonds and rewards, one warm accent for the primary action, a calm blue
// for secondary actions, red only for danger.
#include "engine/core/Math.h"

class Palette {
public:
    using Colour = engine::Vec4;

    // Surfaces.
    static inline const Colour PANEL{0.07f, 0.09f, 0.17f, 0.86f};
    static inline const Colour PANEL_RIM{1.0f, 1.0f, 1.0f, 0.14f};
    static inline const Colour PANEL_INSET{0.0f, 0.0f, 0.0f, 0.32f};  // wells and pills inside a panel
    static inline const Colour SCRIM{0.02f, 0.03f, 0.07f, 0.62f};     // dims the race behind a panel

    // Text.
    static inline const Colour TEXT{1.0f, 1.0f, 1.0f, 1.0f};
    static inline const Colour TEXT_DIM{0.72f, 0.78f, 0.92f, 1.0f};
    static inline const Colour INK{0.05f, 0.06f, 0.12f, 0.92f};  // outlines of text over the scene

    // Rewards and actions.
    static inline const Colour GOLD{1.0f, 0.84f, 0.28f, 1.0f};
    static inline const Colour GOLD_DEEP{0.93f, 0.56f, 0.10f, 1.0f};
    static inline const Colour CARD{0.56f, 0.42f, 0.98f, 1.0f};
    static inline const Colour CARD_DEEP{0.33f, 0.20f, 0.78f, 1.0f};
    static inline const Colour ACCENT{1.0f, 0.52f, 0.16f, 1.0f};     // primary: start, collect, continue
    static inline const Colour SECONDARY{0.30f, 0.42f, 0.80f, 1.0f};  // cancel, back, restart, garage
    static inline const Colour DANGER{1.0f, 71.0f / 255.0f, 71.0f / 255.0f, 1.0f};
    static inline const Colour SUCCESS{0.36f, 0.88f, 0.42f, 1.0f};
    static inline const Colour DISABLED{0.42f, 0.44f, 0.5f, 1.0f};  // an action not ready yet

    // Level-type accents.
    static inline const Colour POLICE_BLUE{0.20f, 0.48f, 1.0f, 1.0f};
    static inline const Colour POLICE_RED{1.0f, 0.22f, 0.26f, 1.0f};
    static inline const Colour BONUS_GOLD = GOLD;

    // The health bar's gradient, from full health to none.
    static inline const Colour HEALTH_FULL{0.40f, 0.92f, 0.38f, 1.0f};
    static inline const Colour HEALTH_HALF{1.0f, 0.82f, 0.22f, 1.0f};
    static inline const Colour HEALTH_LOW = DANGER;

    // The garage: its windows, the car list's entries, the upgrade bars,
    // the flying diamonds and the loading screen.
    static inline const Colour WINDOW{0.09f, 0.11f, 0.21f, 0.97f};
    static inline const Colour ROW{1.0f, 1.0f, 1.0f, 0.07f};  // a row inside a window
    static inline const Colour ENTRY{0.2f, 0.24f, 0.4f, 1.0f};
    static inline const Colour ENTRY_UNLOCKABLE{0.16f, 0.42f, 0.3f, 1.0f};
    static inline const Colour LOCK_SIGN{0.8f, 0.84f, 0.92f, 1.0f};
    static inline const Colour PRICE_UNLOCKABLE{0.6f, 1.0f, 0.6f, 1.0f};
    static inline const Colour LOCK_COVER{0.02f, 0.03f, 0.08f, 0.55f};
    static inline const Colour TRACK{0.0f, 0.0f, 0.0f, 0.5f};  // behind a bar's fill
    static inline const Colour BAR_TOP{0.3f, 0.36f, 0.55f, 1.0f};
    static inline const Colour BAR_TOP_DEEP{0.22f, 0.26f, 0.42f, 1.0f};
    static inline const Colour BAR_NEXT{0.55f, 1.0f, 0.55f, 0.9f};
    static inline const Colour BAR_NEXT_DEEP{0.2f, 0.75f, 0.35f, 0.9f};
    static inline const Colour BAR_VALUE{0.7f, 0.95f, 1.0f, 1.0f};
    static inline const Colour BAR_VALUE_DEEP{0.2f, 0.6f, 1.0f, 1.0f};
    static inline const Colour BAR_BASE{0.95f, 0.95f, 1.0f, 1.0f};
    static inline const Colour BAR_BASE_DEEP{0.65f, 0.72f, 0.9f, 1.0f};
    static inline const Colour GLOW{1.0f, 0.85f, 0.3f, 0.45f};
    static inline const Colour GLOW_SHADOW{1.0f, 0.8f, 0.2f, 0.6f};
    static inline const Colour GEM{0.55f, 0.95f, 1.0f, 1.0f};
    static inline const Colour GEM_DEEP{0.1f, 0.45f, 0.95f, 1.0f};
    static inline const Colour LOADING{0.05f, 0.06f, 0.12f, 1.0f};
    static inline const Colour LOADING_DEEP{0.02f, 0.02f, 0.05f, 1.0f};
    static inline const Colour ROAD{0.25f, 0.27f, 0.33f, 1.0f};
    static inline const Colour ROAD_LINE{0.95f, 0.85f, 0.4f, 0.8f};
    static inline const Colour TRACK_RIM{1.0f, 1.0f, 1.0f, 0.35f};
    static inline const Colour TITLE_BAND{0.03f, 0.04f, 0.1f, 0.85f};

    // The same colour with its RGB scaled by `k` (alpha kept).
    static Colour Shade(const Colour& c, float k) { return Colour(engine::Vec3(c) * k, c.a); }
    static Colour WithAlpha(const Colour& c, float a) { return Colour(engine::Vec3(c), a); }
};
