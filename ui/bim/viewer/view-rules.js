// The 3-D view's rules without the 3-D library: the material of a colour, the material of an element
// in the view's state, the draw ranges of a merged buffer, the camera that fits a box, and what
// counts as a click. Plain numbers and arrays in and out.

/** A press that moves at most this many pixels before its release is a click (a pick), not a drag. */
export const CLICK_PX = 4;
/** The smallest radius a fitted box gets, in metres, so a thin element is not filled edge to edge. */
export const MIN_RADIUS = 0.5;
/** Colours below this alpha are drawn transparent. */
const OPAQUE = 0.99;

export const BACKGROUND = { dark: 0x141d2b, light: 0xeef2f7 };
export const SPECIAL = {
  highlight: 0xf0a400,
  selection: 0x2b6cb0,
  selectionGlow: 0x0b2a55,
  ghost: 0x9aa7b8,
  ghostOpacity: 0.12,
  new: [0.18, 0.72, 0.35],
  chg: [0.95, 0.55, 0.1],
};

/** Indices of an element's look in each merged mesh's material list; HIDDEN draws nothing. */
export const LOOK = { base: 0, sel: 1, hl: 2, new: 3, chg: 4, ghost: 5, hidden: -1 };

const unit = (v) => Math.min(1, Math.max(0, Number.isFinite(v) ? v : 0));

/** The four components of a reader colour [r, g, b, a?] (0..1), alpha 1 when missing. */
const rgba = (c) => [unit(c[0]), unit(c[1]), unit(c[2]), c[3] === undefined ? 1 : unit(c[3])];

/** A colour's four components × 100, rounded. */
const hundredths = (c) => rgba(c).map((v) => Math.round(v * 100));

/** The cache key of a colour: its four components × 100, rounded. */
export const colorKey = (c) => hundredths(c).join(',');

/**
 * The base material of a colour, from the colour as its key rounds it (so that every colour of one
 * key gets the same material): below alpha 0.99 transparent without depth writes.
 */
export function baseLook(c) {
  const [r, g, b, a] = hundredths(c).map((v) => v / 100);
  const clear = a < OPAQUE;
  return { rgb: [r, g, b], opacity: clear ? a : 1, transparent: clear, depthWrite: !clear };
}

/** A change map as a Map: a Map as it is, an object's numeric keys as numbers, nothing as null. */
export function changeMap(m) {
  if (!m) return null;
  if (m instanceof Map) return new Map(m);
  return new Map(Object.entries(m).map(([k, v]) => [k !== '' && Number.isFinite(Number(k)) ? Number(k) : k, v]));
}

/**
 * The look of element `id` in view state `v` {storeyOf: Map, storey, sel, hl: Set, isolate, changes:
 * Map|null}, first that applies: hidden by the storey filter, selected, highlighted, its change
 * colour, ghosted (isolating at least one highlighted element, or a change map shown), base.
 */
export function lookOf(id, v) {
  if (v.storey !== null && v.storey !== undefined && v.storeyOf.get(id) !== v.storey) return LOOK.hidden;
  if (id === v.sel) return LOOK.sel;
  if (v.hl.has(id)) return LOOK.hl;
  const ch = v.changes?.get(id);
  if (ch === 'new') return LOOK.new;
  if (ch === 'chg') return LOOK.chg;
  if ((v.isolate && v.hl.size > 0) || v.changes) return LOOK.ghost;
  return LOOK.base;
}

/** Picking sees only elements that are drawn and not faded. */
export const pickable = (look) => look !== LOOK.hidden && look !== LOOK.ghost;

/**
 * The draw groups of a merged buffer whose elements own the index ranges `parts` [{id, start,
 * count}] (in buffer order): neighbouring ranges with the same look become one group, hidden ones
 * none. → [{start, count, look}].
 */
export function drawGroups(parts, look) {
  const out = [];
  let last = null;
  for (const p of parts) {
    const m = look(p.id);
    if (m === LOOK.hidden) {
      last = null;
      continue;
    }
    if (last && last.look === m && last.start + last.count === p.start) last.count += p.count;
    else out.push((last = { start: p.start, count: p.count, look: m }));
  }
  return out;
}

const DIR = (() => {
  const d = [1, 0.75, 1];
  const n = Math.hypot(...d);
  return d.map((x) => x / n);
})();

/**
 * The camera that frames box {min: [x, y, z], max: [x, y, z]}: centre c, radius r = the largest
 * side (at least 0.5), the eye at c + 1.6 r along (1, 0.75, 1), near r ÷ 500 (at least 0.01), far 50 r.
 * An empty box (min above max) gives null.
 */
export function fitCamera(box) {
  if (!box || [0, 1, 2].some((i) => !(box.min[i] <= box.max[i]))) return null;
  const c = [0, 1, 2].map((i) => (box.min[i] + box.max[i]) / 2);
  const r = Math.max(MIN_RADIUS, ...[0, 1, 2].map((i) => box.max[i] - box.min[i]));
  return {
    target: c,
    position: c.map((x, i) => x + DIR[i] * 1.6 * r),
    near: Math.max(0.01, r / 500),
    far: 50 * r,
    r,
  };
}

/** Whether the WebGL renderer named `name` draws on the processor (no graphics card). */
export const softwareRenderer = (name) => /swiftshader|llvmpipe|softpipe|software|microsoft basic render/i.test(name);

/** Whether a press at `a` and its release at `b` ({x, y}, pixels) make a click. */
export const isClick = (a, b) => !!a && Math.hypot(b.x - a.x, b.y - a.y) <= CLICK_PX;
