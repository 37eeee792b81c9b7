// The user's edits of a group in the BIM workspace: its category choice, its rebar (ratio or
// detail) and its mapping lines. Each edit changes the state and returns the stored keys it
// touched; the page stores them and draws again. No DOM.

import { ovKey } from '../core/classify.js';
import { IGNORED } from '../core/words.js';
import { DEFAULT_KIND, KIND_DIM, dimOfUnit } from '../core/kinds.js';
import { initialMapping } from '../core/recipes.js';
import { rebarDefault, rebarLines, rebarType } from '../core/rebar.js';
import { elementsOf, mappingOf, rebuild } from './state.js';

/** The group's own elements (derived works have no category choice). */
const ownOf = (st, g) => elementsOf(st, g).filter((e) => !e.derived);

/** Whether a category choice holds for an element of the group. */
export const hasChoice = (st, g) => ownOf(st, g).some((e) => Object.hasOwn(st.ov, ovKey(e)));

/** The type a choice applies to, as the user reads it: the group's type, else its first element's name. */
export const typeOf = (st, g) => g.type || ownOf(st, g)[0]?.name || '';

/**
 * Chooses the category of every element of the group's types ('' or the automatic category
 * removes the choice) and rebuilds. Returns {text (the toast), key (the group that now holds the
 * first element)}.
 */
export function chooseCategory(st, g, choice) {
  const els = ownOf(st, g);
  let back = !choice;
  for (const e of els) {
    const k = ovKey(e);
    if (!choice || choice === st.auto.get(e.id)) {
      delete st.ov[k];
      back = true;
    } else st.ov[k] = choice;
  }
  rebuild(st);
  const first = els[0]?.id;
  const key = st.groups.find((x) => x.ids.includes(first))?.key ?? null;
  const t = typeOf(st, g);
  let text;
  if (back) text = 'Kategori otomatis dikembalikan.';
  else if (choice === IGNORED) text = `Tipe “${t}” diabaikan (tidak dihitung).`;
  else text = `Tipe “${t}” diubah menjadi ${choice}.`;
  return { text, key };
}

/** The group's lines as a saved mapping the edit may change (copies). */
const editable = (st, g) => mappingOf(st, g).map((l) => ({ ...l }));
const save = (st, g, lines) => {
  st.maps[g.key] = lines;
  return ['maps'];
};

/** The rebar lines of the first mapping, for going back to the ratio. */
const firstLines = (st, g) => initialMapping(g, elementsOf(st, g), st.known);

/** Switches a group between the ratio estimate (`on` false) and a rebar detail (the proposal). */
export function setRebarDetail(st, g, on) {
  if (!rebarType(g.kat)) return [];
  if (on) st.rebar[g.key] = rebarDefault(g.kat, elementsOf(st, g));
  else delete st.rebar[g.key];
  const keys = ['rebar'];
  if (Array.isArray(st.maps[g.key])) {
    st.maps[g.key] = rebarLines(st.maps[g.key], g.kat, st.rebar[g.key] || null, firstLines(st, g));
    keys.push('maps');
  }
  return keys;
}

/** Reads a typed rebar value: a number ≥ 0 (a comma is a point), above 0 except the stirrup diameter; else null. */
export function readRebar(field, text) {
  const s = String(text ?? '').trim().replace(',', '.');
  if (!/^(\d+\.?\d*|\.\d+)$/.test(s)) return null;
  const v = Number(s);
  return v > 0 || field === 'ds' ? v : null;
}

/** Sets one value of a group's rebar detail; the detail lines follow (their notes name the bars). */
export function setRebarValue(st, g, field, v) {
  const bars = st.rebar[g.key];
  if (!bars) return [];
  st.rebar[g.key] = { ...bars, [field]: v };
  const keys = ['rebar'];
  if (Array.isArray(st.maps[g.key])) {
    st.maps[g.key] = rebarLines(st.maps[g.key], g.kat, st.rebar[g.key], firstLines(st, g));
    keys.push('maps');
  }
  return keys;
}

/** Changes fields of line `i` (kind, factor). */
export function setLine(st, g, i, patch) {
  const lines = editable(st, g);
  if (!lines[i]) return [];
  Object.assign(lines[i], patch);
  return save(st, g, lines);
}

/** The kind a line takes with a new AHSP unit: its own when the dimension fits, else the default. */
export function kindFor(kind, unit) {
  const dim = dimOfUnit(unit);
  return KIND_DIM[kind] === dim ? kind : DEFAULT_KIND[dim];
}

/** A line id no other line of the group has: "u" and the time in base 36. */
function newId(lines, now) {
  const base = `u${now.toString(36)}`;
  let id = base;
  for (let n = 2; lines.some((l) => l.id === id); n++) id = `${base}${n}`;
  return id;
}

/**
 * Puts the AHSP `info` {k, s} on line `i` (keeping its kind when the unit's dimension fits), or
 * adds a line with it (default kind, factor 1, no note) when `i` is null.
 */
export function putCode(st, g, i, info, now = Date.now()) {
  const lines = editable(st, g);
  if (i === null || i === undefined) {
    lines.push({ id: newId(lines, now), a: info.k, q: DEFAULT_KIND[dimOfUnit(info.s)], f: 1, note: '' });
  } else if (lines[i]) Object.assign(lines[i], { a: info.k, q: kindFor(lines[i].q, info.s) });
  else return [];
  return save(st, g, lines);
}

/** Deletes line `i`. */
export function dropLine(st, g, i) {
  const lines = editable(st, g);
  if (!lines[i]) return [];
  lines.splice(i, 1);
  return save(st, g, lines);
}

/** Drops the saved mapping: the group takes its first mapping again. */
export function resetLines(st, g) {
  if (!Object.hasOwn(st.maps, g.key)) return [];
  delete st.maps[g.key];
  return ['maps'];
}
