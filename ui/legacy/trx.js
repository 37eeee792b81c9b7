// The estimator's interface for the desktop shell and its modules: one frozen object `TRX` on the
// estimator's window. Every read recomputes from the open record; every change ends with the
// commit and a redraw, which the bridge turns into a write of the project file.
//
// `createTrx` builds the object from the page's services (so that it can be exercised without a
// page); `publishTrx` wires it to this page, publishes it and tells the shell the estimator is up.

import { S, svc, commit, render, saveNow } from './state.js';
import { goTab } from './view/page.js';
import { TABS, tabDef, shownGroups } from './tabs/registry.js';
import { newProject, templates } from './view/project-content.js';
import { REF } from './view/price-ref.js';
import { FIELDS } from './tabs/settings.js';
import { printSec } from './report/printing.js';
import { gate } from './core/report/gate.js';
import { parts } from './core/estimate/exchange.js';
import { pid, replaceContent } from './core/estimate/identity.js';
import { calc } from './core/estimate/calc.js';
import { num } from './core/estimate/num.js';
import { ahspOf, buildHM, newRowId, normRab } from './core/estimate/record.js';
import { ahspInfo } from './core/estimate/db.js';
import { ahspFind } from './core/estimate/search.js';
import { hsdList, hsdUsed, hsdSet, locIkk } from './core/prices/prices.js';
import { lock, lockInfo, lockDiff } from './core/estimate/lock.js';
import { plan } from './core/plan/plan.js';
import { docData } from './core/plan/doc-data.js';
import { changeText } from './core/estimate/undo-text.js';
import { photoRefs } from './core/site/log-doc.js';
import { isPicture } from './core/versions/backup.js';
import { getFoto } from './view/fotos.js';

export const UNDO_MAX = 40;

/**
 * The undo history: snapshots (texts) and the current position.
 *   snap()          the current state as text (throws when it cannot be made)
 *   restore(text)   puts a snapshot back (commit and redraw included)
 *   describe(older, newer)  optional: the words for the step between two snapshots, which
 *                   `undo` and `redo` then return instead of true
 * A restore is never recorded as a step of its own: while it runs `rec` answers false, and the
 * current step is taken again afterwards, so the write that follows it compares equal.
 */
export function createUndo({ snap, restore, describe, max = UNDO_MAX }) {
  let list = [];
  let pos = -1;
  let restoring = false;

  function take() {
    try {
      return snap();
    } catch {
      return null;
    }
  }

  function rec() {
    if (restoring) return false;
    const s = take();
    if (s === null || s === list[pos]) return false;
    list = list.slice(0, pos + 1);
    list.push(s);
    if (list.length > max) list.shift();
    pos = list.length - 1;
    return true;
  }

  function goTo(at) {
    restoring = true;
    try {
      restore(list[at]);
      pos = at;
      const again = take();
      if (again !== null) list[pos] = again;
    } finally {
      restoring = false;
    }
  }

  return {
    rec,
    reset() {
      list = [];
      pos = -1;
      rec();
    },
    undo() {
      rec();
      if (pos <= 0) return false;
      const [older, newer] = [list[pos - 1], list[pos]];
      goTo(pos - 1);
      return describe ? describe(older, newer) : true;
    },
    redo() {
      if (pos < 0 || pos >= list.length - 1) return false;
      const [older, newer] = [list[pos], list[pos + 1]];
      goTo(pos + 1);
      return describe ? describe(older, newer) : true;
    },
    state: () => ({ undo: pos > 0, redo: pos >= 0 && pos < list.length - 1 }),
  };
}

/** The summary of RAB row `i` for the shell's property panel, or null. */
export function rabRow(ctx, i) {
  const rows = ctx.rec.rab || [];
  const r = Number.isInteger(i) ? rows[i] : undefined;
  if (!r) return null;
  const a = ahspOf(ctx, r.a);
  const bag = (ctx.rec.bag || []).find((b) => b.id === r.b);
  return {
    i,
    id: r.id,
    ifk: r.ifk || '',
    a: r.a || '',
    n: a ? a.n : '',
    s: a ? a.s : '',
    v: Number(r.v) || 0,
    u: r.u || (a ? a.n : '') || '',
    vs: r.vs || '',
    bag: bag ? bag.n || '' : '',
  };
}

const PERCENT_KEYS = new Set(['oh', 'ppn']);

/**
 * Settings given by the shell: `oh` and `ppn` read as Indonesian numbers, every other key as
 * text ("" for null). Changes `set` in place.
 */
export function applySettings(set, values) {
  for (const [k, v] of Object.entries(values || {})) {
    set[k] = PERCENT_KEYS.has(k) ? num(v) : v == null ? '' : String(v);
  }
}

export const OTHER_BAG = 'Pekerjaan Lain-lain';
export const BIM_VERSION_LABEL = 'Otomatis sebelum kirim dari model BIM';
/** Why a send that asked for the safety version did not happen. */
export const NOT_KEPT = 'Versi pengaman "bim" tidak bisa disimpan; RAB tidak diubah.';
export const BIM_REVISION_NOTE = 'Otomatis sebelum pembaruan model IFC';
const BIM_BAG = /\(BIM\)$/;
const round3 = (v) => Math.round(v * 1000) / 1000;

/** A new section id for rows sent from a model: "bim", the time in base 36, 4 random characters. */
export function bimBagId(now, random = Math.random) {
  let s = 'bim' + now.toString(36);
  for (let i = 0; i < 4; i++) s += Math.floor(random() * 36).toString(36);
  return s;
}

// Work orders compared element by element; a missing order is one very large number, a missing
// element 0.
const orderOf = (ro) => (Array.isArray(ro) ? ro.map((x) => Number(x) || 0) : [Infinity]);
function cmpOrder(a, b) {
  const x = orderOf(a);
  const y = orderOf(b);
  for (let i = 0; i < Math.max(x.length, y.length); i++) {
    const p = x[i] ?? 0;
    const q = y[i] ?? 0;
    if (p !== q) return p < q ? -1 : 1;
  }
  return 0;
}

const volumeOf = (v) => (typeof v === 'number' ? v : typeof v === 'string' && v.trim() !== '' ? Number(v) : NaN);

/** Whether sending `items` would change the rows a model put in (deletes, new rows, new volumes). */
export function changesModelRows(rec, items, opts = {}) {
  const linked = new Map((rec.rab || []).filter((r) => r.ifk).map((r) => [r.ifk, r]));
  if (!linked.size) return false;
  if ((opts.drop || []).length || (opts.dropIfk || []).length) return true;
  return (items || []).some((it) => {
    const r = linked.get(it.ifk);
    return !r || Math.abs((Number(r.v) || 0) - (Number(it.v) || 0)) > 0.000001;
  });
}

/**
 * Puts rows sent from a model or a field tool into the record (no commit): deletes the rows to
 * drop, updates the row of each link key or appends a new one, orders the rows and removes the
 * sections left without rows that this call emptied or that were made for the model.
 *   items: [{ifk, a, v, u, bag, ro, vs, sg}]; opts: {rank, drop, dropIfk}
 *   env: {now, random, rowId}
 * Returns {added, updated, skipped, removed}.
 */
export function putRows(ctx, items, opts = {}, env = {}) {
  const rec = ctx.rec;
  const now = env.now ?? Date.now();
  const rank = opts.rank || {};
  const drop = new Set(opts.drop || []);
  const dropIfk = new Set(opts.dropIfk || []);
  rec.rab = rec.rab || [];
  rec.bag = rec.bag || [];
  const emptied = new Set();
  const before = rec.rab.length;
  rec.rab = rec.rab.filter((r) => {
    const gone = r.ifk ? dropIfk.has(r.ifk) : drop.has(r.id);
    if (gone) emptied.add(r.b);
    return !gone;
  });
  const out = { added: 0, updated: 0, skipped: 0, removed: before - rec.rab.length };

  const hasRank = (name) => Object.hasOwn(rank, name) && Number.isFinite(Number(rank[name]));
  function bagFor(name) {
    const found = rec.bag.find((b) => b.n === name);
    if (found) return found.id;
    const base = bimBagId(now, env.random);
    let id = base;
    for (let n = 2; rec.bag.some((b) => b.id === id); n++) id = base + n;
    const own = hasRank(name) ? Number(rank[name]) : null;
    const at = own === null ? -1 : rec.bag.findIndex((b) => hasRank(b.n) && Number(rank[b.n]) > own);
    rec.bag.splice(at < 0 ? rec.bag.length : at, 0, { id, n: name });
    return id;
  }

  const byIfk = new Map(rec.rab.filter((r) => r.ifk).map((r) => [r.ifk, r]));
  const taken = new Set(rec.rab.map((r) => r.id));
  for (const it of items || []) {
    const v = it ? volumeOf(it.v) : NaN;
    if (!it || !it.ifk || !ahspOf(ctx, it.a) || !Number.isFinite(v) || v < 0) {
      out.skipped++;
      continue;
    }
    const row = byIfk.get(it.ifk);
    if (row) {
      if (it.bag) {
        const b = bagFor(it.bag);
        if (row.b !== b) emptied.add(row.b);
        row.b = b;
      }
      row.a = it.a;
      row.v = round3(v);
      if (it.u) row.u = String(it.u);
      else delete row.u;
      if (Array.isArray(it.ro)) row.ro = [...it.ro];
      if (it.vs && (!row.vs || String(row.vs).startsWith('Model IFC'))) row.vs = String(it.vs);
      if (it.sg) row.sg = String(it.sg);
      else delete row.sg;
      out.updated++;
    } else {
      const id = env.rowId ? env.rowId(taken) : newRowId(ctx, taken);
      taken.add(id);
      const r = { id, a: it.a, v: round3(v), b: bagFor(it.bag || OTHER_BAG), ifk: String(it.ifk) };
      if (it.u) r.u = String(it.u);
      if (Array.isArray(it.ro)) r.ro = [...it.ro];
      if (it.vs) r.vs = String(it.vs);
      if (it.sg) r.sg = String(it.sg);
      rec.rab.push(r);
      byIfk.set(r.ifk, r);
      out.added++;
    }
  }

  const pos = new Map(rec.bag.map((b, i) => [b.id, i]));
  const end = rec.bag.length;
  rec.rab = rec.rab
    .map((r, i) => ({ r, i, p: pos.has(r.b) ? pos.get(r.b) : end }))
    .sort((x, y) => x.p - y.p
      || (x.r.ifk ? 1 : 0) - (y.r.ifk ? 1 : 0)
      || (x.r.ifk && y.r.ifk ? cmpOrder(x.r.ro, y.r.ro) : 0)
      || x.i - y.i)
    .map((x) => x.r);
  const used = new Set(rec.rab.map((r) => r.b));
  rec.bag = rec.bag.filter((b) => used.has(b.id) || !(emptied.has(b.id) || BIM_BAG.test(b.n || '')));
  return out;
}

export const SEEN_KEY = 'rab-vt-seen';

/** Adds a tutorial topic to the seen topics kept on this device. */
export function markSeen(storage, topic) {
  let seen = [];
  try {
    const v = JSON.parse(storage.getItem(SEEN_KEY));
    if (Array.isArray(v)) seen = v;
  } catch {
    seen = [];
  }
  if (!seen.includes(topic)) {
    seen.push(topic);
    try {
      storage.setItem(SEEN_KEY, JSON.stringify(seen));
    } catch {
      // a full storage only forgets what was seen
    }
  }
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const copy = (v) => (v === undefined ? undefined : JSON.parse(JSON.stringify(v)));

/**
 * The interface over a page's services:
 *   S, commit, render, saveNow, goTab, tabDef, tabList [[id, label]], groupList [[name, ids]],
 *   newProject(key, placed) (`placed` runs once the new content is in), templates(),
 *   doc (the page's document), ref (location tables),
 *   printSec(id), gate(action, ask) (the check before an output), storage (the device's storage
 *   for seen tutorials),
 *   saveVersion(kind, label) and revAdd(note) when the page has versions and revisions,
 *   docExt(ctx) → the parts of `docData` other modules own (core/plan/doc-data.js),
 *   setLabels {key: label} of the settings form (names a changed setting in undo's words),
 *   getFoto(id) → promise of a field-report photo (data URL) or null
 */
export function createTrx(env) {
  const { S: st, commit: save, render: draw } = env;
  const ctx = () => st.ctx;
  const done = () => {
    save();
    draw();
  };
  // The audit trail is the record's history, not the user's content: undo neither takes it back nor
  // counts its writes as steps.
  const undo = createUndo({
    snap: () => {
      const { aud, ...content } = parts(ctx());
      return JSON.stringify(content);
    },
    restore: (text) => {
      const { aud } = parts(ctx());
      replaceContent(ctx(), pid(ctx().rec), { ...JSON.parse(text), aud });
      done();
    },
    describe: (older, newer) => {
      try {
        return changeText(ctx(), JSON.parse(older), JSON.parse(newer), env.setLabels);
      } catch {
        return 'perubahan terakhir';
      }
    },
  });

  return Object.freeze({
    version: () => 1,
    tabs: () => env.tabList().map(([id, n]) => [id, n]),
    groups: () => env.groupList().map(([g, ids]) => [g, [...ids]]),
    tab: () => st.tab,
    cmds: () => (env.cmds ? env.cmds() : []),
    find: () => !!(env.find && env.find()),
    back: () => !!(env.back && env.back()),
    go(id) {
      if (!env.tabDef(id)) return false;
      env.goTab(id);
      return true;
    },
    async run(tab, sel) {
      if (tab && tab !== st.tab) env.goTab(tab);
      for (let n = 0; n < 40; n++) {
        let el = null;
        try {
          el = env.doc.querySelector(sel);
        } catch {
          return false; // not a selector
        }
        if (el) {
          if (el.scrollIntoView) el.scrollIntoView({ block: 'center' });
          el.click();
          return true;
        }
        await sleep(50);
      }
      return false;
    },
    hsdAuto() {
      st.ui.autoOpen = true;
      env.goTab('hsd');
    },
    newProject: (key, placed) => env.newProject(key, placed),
    templates: () => env.templates(),
    printSec: (id) => env.printSec(id),
    // The check before an output of a module; `ask(model)` shows the question on the module's page.
    gate: (action, ask) => (env.gate ? env.gate(String(action), ask) : Promise.resolve(undefined)),
    // The program has no tutorial videos of its own yet: the topic is only marked as seen.
    video(topic) {
      markSeen(env.storage, String(topic));
      return '';
    },

    undoRec: () => undo.rec(),
    undoReset: () => undo.reset(),
    undo: () => undo.undo(),
    redo: () => undo.redo(),
    undoState: () => undo.state(),

    project: () => copy(ctx().rec.set || {}),
    setProject(values) {
      const rec = ctx().rec;
      if (!rec.set) rec.set = {};
      applySettings(rec.set, values);
      done();
    },
    summary() {
      const c = ctx();
      return { total: calc(c).total, items: (c.rec.rab || []).length };
    },
    flush: () => env.saveNow(),
    revAdd(note) {
      const name = env.revAdd ? env.revAdd(String(note ?? '')) || '' : '';
      if (name) done();
      return name;
    },
    ikk: () => locIkk(ctx().rec.set, env.ref.IKK),
    docData() {
      const c = ctx();
      buildHM(c);
      const est = calc(c);
      const p = est.rows.length ? plan(c, est) : null;
      return docData(c, est, p, env.docExt ? env.docExt(c) : {});
    },
    async photos() {
      const out = [];
      for (const p of photoRefs(ctx().rec.log)) {
        let u = null;
        try {
          u = env.getFoto ? await env.getFoto(p.id) : null;
        } catch {
          u = null;
        }
        if (isPicture(u)) out.push({ ...p, u });
      }
      return out;
    },

    ahspInfo: (codes) => ahspInfo(ctx(), codes),
    ahspFind: (q, unit) => ahspFind(ctx(), q, unit),
    rabRow: (i) => rabRow(ctx(), i),
    rabRows: () => (ctx().rec.rab || []).map((r) => ({
      id: r.id,
      a: r.a || '',
      v: Number(r.v) || 0,
      ifk: r.ifk || '',
      bag: ((ctx().rec.bag || []).find((b) => b.id === r.b) || {}).n || '',
      u: r.u || '',
    })),
    ifcRows: () => (ctx().rec.rab || []).filter((r) => r.ifk).map((r) => ({ ifk: r.ifk, a: r.a || '', v: Number(r.v) || 0 })),
    removeIfcRows(keys) {
      const drop = new Set(keys || []);
      const rec = ctx().rec;
      const before = (rec.rab || []).length;
      rec.rab = (rec.rab || []).filter((r) => !(r.ifk && drop.has(r.ifk)));
      const n = before - rec.rab.length;
      if (n) done();
      return n;
    },

    async addRab(items, opts = {}) {
      const c = ctx();
      if (opts.keep) {
        // The caller asked for the safety version: without it nothing is sent.
        let kept = false;
        try {
          kept = !!env.saveVersion && (await env.saveVersion('bim', BIM_VERSION_LABEL)) !== false;
        } catch {
          kept = false;
        }
        if (!kept) throw new Error(NOT_KEPT);
      } else if ((opts.drop || []).length && env.saveVersion) {
        try {
          await env.saveVersion('bim', BIM_VERSION_LABEL);
        } catch {
          // the send goes on without the safety version
        }
      }
      let rev = '';
      if (env.revAdd && c.rec.set?.krev && changesModelRows(c.rec, items, opts)) rev = env.revAdd(BIM_REVISION_NOTE) || '';
      const out = putRows(c, items, opts);
      normRab(c);
      done();
      return { ...out, rev };
    },

    hsdList: () => hsdList(ctx(), env.ref),
    hsdUsed: () => hsdUsed(ctx()),
    hsdSet(items) {
      const n = hsdSet(ctx(), items);
      if (n) {
        buildHM(ctx());
        done();
      }
      return n;
    },
    lockInfo: () => lockInfo(ctx()),
    lock(on) {
      const r = lock(ctx(), !!on);
      done();
      return r;
    },
    lockDiff: () => lockDiff(ctx()),
  });
}

/** Publishes `TRX` on this page's window and, inside the desktop shell, reports ready. */
export function publishTrx(win = window) {
  const trx = createTrx({
    S,
    commit,
    render,
    saveNow,
    goTab: (id) => goTab(id),
    tabDef,
    tabList: () => TABS.filter(([id]) => tabDef(id)),
    groupList: () => shownGroups().map(({ g, ids }) => [g, ids]),
    newProject,
    templates,
    doc: win.document,
    ref: REF,
    setLabels: Object.fromEntries(FIELDS.map(([label, key]) => [key, label])),
    printSec,
    gate,
    getFoto,
    get storage() {
      return win.localStorage;
    },
    get saveVersion() {
      return svc.saveVersion;
    },
    get revAdd() {
      return svc.revAdd;
    },
    get docExt() {
      return svc.docExt;
    },
    get cmds() {
      return svc.cmds;
    },
    get find() {
      return svc.find;
    },
    get back() {
      return svc.back;
    },
  });
  Object.defineProperty(win, 'TRX', { value: trx, enumerable: true });
  const host = win.TarumesaHost;
  if (host && typeof host.ready === 'function') host.ready();
  return trx;
}
