// The BIM workspace's state: what the project file keeps (namespace "bim"), what is rebuilt from it
// on every load, import and category choice, and the rules every view of the workspace reads it by
// (the mapping of a group, its tick, its line values, the AHSP look-up). No DOM.

import { refine, applyOverrides } from '../core/classify.js';
import { derivedElements } from '../core/derived.js';
import { buildGroups, groupValue } from '../core/groups.js';
import { validate } from '../core/checks.js';
import { rabPlan, rabItems } from '../core/rab-plan.js';
import { initialMapping } from '../core/recipes.js';
import { rebarCalc, rebarLines, rebarType } from '../core/rebar.js';

export const NS = 'bim';
/** The keys kept in the project file, each a JSON value, with the value of an empty workspace. */
export const STORED = Object.freeze({
  model: () => null, storeys: () => [], elements: () => [], maps: () => ({}), rebar: () => ({}),
  ov: () => ({}), sel: () => ({}), diff: () => null,
});
/** Groups never ticked by default: the model's own bars and cables (the per-point analyses hold them). */
const NOT_TICKED = new Set(['Tulangan', 'Kabel / conduit']);
const FINISHES = new Set(['Penutup lantai', 'Plafon']);

/** The view state of a workspace that just got its model. */
const viewState = () => ({ tab: 'boq', open: new Set(), active: null, picked: null, storey: null, isolate: true, paint: false });

/** An empty workspace; `getTrx()` gives the estimator's interface or null. */
export function createState(getTrx = () => null) {
  const st = {
    ...Object.fromEntries(Object.entries(STORED).map(([k, f]) => [k, f()])),
    ...viewState(),
    meshes: false, reading: null,
    // Rebuilt, never stored.
    all: [], byId: new Map(), groups: [], gByKey: new Map(), findings: [], plan: rabPlan([], []), rbCache: new Map(), finishes: false, auto: new Map(),
    // AHSP information by code ({k, n, s, hs} or null) and the RAB rows of the model by link key.
    info: new Map(), ifc: new Map(), ifcGroups: new Map(),
    getTrx,
  };
  st.known = (code) => known(st, code);
  return st;
}

const parse = (text, fallback) => {
  if (typeof text !== 'string' || !text) return fallback;
  try {
    const v = JSON.parse(text);
    return v === null || typeof v !== 'object' ? fallback : v;
  } catch {
    return fallback;
  }
};

/** Replaces the stored part of `st` by the project's entries and rebuilds; unreadable values count as empty. */
export function loadState(st, entries) {
  const byKey = new Map((entries || []).filter((e) => e.ns === NS).map((e) => [e.key, e.value]));
  for (const [k, empty] of Object.entries(STORED)) {
    const v = parse(byKey.get(k), empty());
    st[k] = Array.isArray(empty()) === Array.isArray(v) || v === null ? v : empty();
  }
  if (!st.model) for (const [k, empty] of Object.entries(STORED)) st[k] = empty();
  Object.assign(st, viewState(), { meshes: false });
  st.info.clear();
  rebuild(st);
  return st;
}

/**
 * Makes a model that was just read the workspace's model and rebuilds. Mappings, rebar details
 * and choices stay for groups and types of the same names; ticks of groups that are gone are
 * dropped; the selection, the open groups and the storey filter start afresh.
 */
export function adoptModel(st, model, storeys, elements) {
  Object.assign(st, { model, storeys, elements });
  rebuild(st);
  st.sel = Object.fromEntries(Object.entries(st.sel).filter(([k]) => st.gByKey.has(k)));
  Object.assign(st, { picked: null, storey: null, active: null });
  st.open.clear();
  return st;
}

/** Queues one stored key of `st` to the project file. */
export function store(svc, st, key) {
  if (!Object.hasOwn(STORED, key)) throw new Error(`unknown key ${key}`);
  svc.queue(NS, key, JSON.stringify(st[key]));
}

/**
 * Fills the derived fields: refinement and overrides, the derived works, the element index, the
 * groups, the findings and the RAB plan; the rebar results are computed again when asked for.
 */
export function rebuild(st) {
  refine(st.elements, st.storeys);
  st.auto = new Map(st.elements.map((e) => [e.id, e.kat]));
  applyOverrides(st.elements, st.ov);
  const derived = st.model ? derivedElements(st.elements, st.storeys) : [];
  st.all = [...st.elements, ...derived];
  st.byId = new Map(st.all.map((e) => [e.id, e]));
  st.groups = buildGroups(st.all, st.storeys);
  st.gByKey = new Map(st.groups.map((g) => [g.key, g]));
  st.findings = st.model ? validate(st.all, st.storeys) : [];
  st.plan = rabPlan(st.groups, st.storeys);
  st.rbCache = new Map();
  st.finishes = st.groups.some((g) => FINISHES.has(g.kat));
  return st;
}

/** The AHSP information {k, n, s, hs} of a code from the estimator, cached; null when unknown. */
export function known(st, code) {
  if (!code) return null;
  if (st.info.has(code)) return st.info.get(code);
  const trx = st.getTrx?.();
  if (!trx) return null;
  const x = trx.ahspInfo([code])?.[0] || null;
  st.info.set(code, x);
  return x;
}

/** Forgets the AHSP information and reads the model's RAB rows again (prices may have changed). */
export function refreshRab(st) {
  st.info.clear();
  const trx = st.getTrx?.();
  st.ifc = new Map((trx ? trx.ifcRows() : []).map((r) => [r.ifk, r]));
  st.ifcGroups = new Map();
  for (const k of st.ifc.keys()) {
    const g = k.slice(0, Math.max(0, k.lastIndexOf('::')));
    st.ifcGroups.set(g, (st.ifcGroups.get(g) || 0) + 1);
  }
}

/** The elements of a group, in its order. */
export const elementsOf = (st, g) => g.ids.map((id) => st.byId.get(id)).filter(Boolean);

/** The first mapping of a group, with its rebar detail when one is kept. */
export function initialOf(st, g, k = st.known) {
  const init = initialMapping(g, elementsOf(st, g), k);
  const bars = st.rebar[g.key];
  return bars && rebarType(g.kat) ? rebarLines(init, g.kat, bars, init) : init;
}

/** The mapping lines of a group: the saved ones, else the first mapping. */
export function mappingOf(st, g, k = st.known) {
  const saved = st.maps[g.key];
  return Array.isArray(saved) ? saved : initialOf(st, g, k);
}

/** Whether a group is ticked by default (it has lines and is not counted elsewhere). */
export function defaultTick(st, g) {
  if (NOT_TICKED.has(g.kat)) return false;
  if (String(g.kat).startsWith('Ruang') && st.finishes) return false;
  return mappingOf(st, g).length > 0;
}

/** Whether a group is ticked: the user's tick, else the default. */
export function isTicked(st, g) {
  const v = st.sel[g.key];
  return typeof v === 'boolean' ? v : defaultTick(st, g);
}

/** The rebar detail of a group {bars, res}, or null when it uses ratios; results are cached. */
export function rebarOf(st, g) {
  const bars = st.rebar[g.key];
  if (!bars || !rebarType(g.kat)) return null;
  const key = `${g.key}\u0000${JSON.stringify(bars)}`;
  let res = st.rbCache.get(key);
  if (!res) {
    res = rebarCalc(elementsOf(st, g), g.kat, bars);
    st.rbCache.set(key, res);
  }
  return { bars, res };
}

const RB_PART = { rb_main: 'main', rb_stir: 'stir', rb_mesh: 'mesh' };
const r3 = (x) => Math.round(x * 1000) / 1000;

/** The group's quantity of a kind, before the factor: {v, missing, src}. */
export function kindValue(st, g, kind) {
  if (RB_PART[kind]) {
    const rb = rebarOf(st, g);
    return rb ? { v: rb.res[RB_PART[kind]].kg, missing: rb.res.missing, src: ['detail'] } : { v: 0, missing: g.ids.length, src: [] };
  }
  return groupValue(g, st.byId, kind);
}

/** A line's value: {q (the group's quantity), v (× factor, 3 decimals), missing, src}. */
export function lineValue(st, g, l) {
  const x = kindValue(st, g, l.q);
  const f = Number.isFinite(l.f) ? l.f : 1;
  return { q: x.v, v: r3(x.v * f), missing: x.missing, src: x.src };
}

/** The RAB items of some groups in the plan's order: {items, unpriced} (see `rabItems`). */
export function itemsOf(st, groups) {
  return rabItems(groups, st.plan, {
    byId: st.byId, lines: (g) => mappingOf(st, g), known: st.known, file: st.model?.file || '', rebar: (g) => rebarOf(st, g),
  });
}

/**
 * What the bill shows of a group: its lines with their values and AHSP information, the main
 * quantity {v, unit} (the first line's, else the element count in "bh"), whether an element lacks
 * a value for a line, the estimated cost (line volume × unit price) and the RAB status: "in" when
 * every line a send would place is in the RAB with its code and volume (within 0.0005) and the RAB
 * holds no other row of the group, "again" when only some are or they differ, "" when none is.
 */
export function groupSum(st, g) {
  const lines = mappingOf(st, g).map((l) => ({ l, x: lineValue(st, g, l), a: known(st, l.a) }));
  let cost = 0, same = 0, placed = 0;
  for (const { l, x, a } of lines) {
    if (a && Number.isFinite(a.hs)) cost += x.v * a.hs;
    const sent = !!a && x.v > 0;
    if (sent) placed++;
    const r = st.ifc.get(`${g.key}::${l.id}`);
    if (r && sent && r.a === l.a && Math.abs(r.v - x.v) <= 0.0005) same++;
  }
  const main = lines.length ? { v: lines[0].x.v, unit: lines[0].a?.s ?? '' } : { v: g.ids.length, unit: 'bh' };
  const rows = st.ifcGroups.get(g.key) || 0;
  const status = !rows ? '' : same === placed && rows === same ? 'in' : 'again';
  return { lines, main, missing: lines.some(({ x }) => x.missing > 0), cost, status };
}

/** The groups shown under the storey filter: those with an element there, derived works only without filter. */
export function shownGroups(st) {
  if (st.storey === null || st.storey === undefined) return st.groups;
  return st.groups.filter((g) => !g.derived && g.ids.some((id) => st.byId.get(id)?.storey === st.storey));
}

/** Elements per storey and per category, for the summary (skipped assemblies left out). */
export function modelSummary(storeys, elements) {
  const counted = elements.filter((e) => !e.skip);
  const perStorey = storeys.map((s) => ({ ...s, n: counted.filter((e) => e.storey === s.id).length }));
  const none = counted.filter((e) => e.storey === null || e.storey === undefined).length;
  const kats = new Map();
  for (const e of counted) kats.set(e.kat, (kats.get(e.kat) || 0) + 1);
  return { n: counted.length, perStorey, none, kats: [...kats].sort((a, b) => b[1] - a[1] || a[0].localeCompare(b[0], 'id')) };
}

