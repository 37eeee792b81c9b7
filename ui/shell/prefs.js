// Display preferences of this device (panels, widths, theme, zoom, ribbon): read with defaults for
// whatever is missing, written back at once on every change. Never part of a project file.

export const PREFS_KEY = 'tarumesa-desktop-prefs';
export const NAV_W = 232;
export const PROPS_W = 288;
export const PANEL_MIN = 180;
export const PANEL_MAX = 460;
export const ZOOM_MIN = 0.7;
export const ZOOM_MAX = 1.6;

export const DEFAULTS = Object.freeze({
  nav: true,
  props: true,
  compact: true,
  navW: NAV_W,
  propsW: PROPS_W,
  zoom: 1,
  theme: 'system',
  ribbon: 'beranda',
  collapsed: false,
  closedGroups: [],
});

/** The preferences stored as `text`; an unreadable text counts as empty. */
export function readPrefs(text) {
  let stored = {};
  try {
    const v = JSON.parse(text);
    if (v && typeof v === 'object' && !Array.isArray(v)) stored = v;
  } catch {
    stored = {};
  }
  const p = { ...DEFAULTS, closedGroups: [], ...stored };
  if (!Array.isArray(p.closedGroups)) p.closedGroups = [];
  return p;
}

/** A zoom factor within 0.7–1.6, to one decimal. */
export function clampZoom(z) {
  const n = Number(z);
  if (!Number.isFinite(n)) return 1;
  return Math.round(Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, n)) * 10) / 10;
}

/** One zoom step in (dir > 0) or out. */
export const zoomStep = (z, dir) => clampZoom(clampZoom(z) + (dir > 0 ? 0.1 : -0.1));

/** A panel width within 180–460 pixels. */
export const clampWidth = (w) => Math.round(Math.min(PANEL_MAX, Math.max(PANEL_MIN, Number(w) || 0)));

/** The preferences of a storage, saved back on every `set`. */
export function createPrefs(storage) {
  let text = null;
  try {
    text = storage.getItem(PREFS_KEY);
  } catch {
    text = null;
  }
  const p = readPrefs(text);
  return {
    p,
    set(key, value) {
      p[key] = value;
      try {
        storage.setItem(PREFS_KEY, JSON.stringify(p));
      } catch {
        // A refused write only loses the preference for the next start.
      }
    },
  };
}
