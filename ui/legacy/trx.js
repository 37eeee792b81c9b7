// The estimator's interface for the desktop shell and its modules: one frozen object `TRX` on the
// estimator's window. Every read recomputes from the open record; every change ends with the
// commit and a redraw, which the bridge turns into a write of the project file.
//
// `createTrx` builds the object from the page's services (so that it can be exercised without a
// page); `publishTrx` wires it to this page, publishes it and tells the shell the estimator is up.

import { S, commit, render, saveNow } from './state.js';
import { goTab } from './view/page.js';
import { TABS, tabDef, shownGroups } from './tabs/registry.js';
import { newProject, templates } from './view/project-content.js';
import { REF } from './view/price-ref.js';
import { parts } from './core/exchange.js';
import { pid, replaceContent } from './core/identity.js';
import { calc } from './core/calc.js';
import { num } from './core/num.js';
import { ahspOf, buildHM } from './core/record.js';
import { ahspInfo } from './core/db.js';
import { ahspFind } from './core/search.js';
import { hsdList, hsdUsed, hsdSet, locIkk } from './core/prices.js';
import { lock, lockInfo, lockDiff } from './core/lock.js';

export const UNDO_MAX = 40;

/**
 * The undo history: snapshots (texts) and the current position.
 *   snap()          the current state as text (throws when it cannot be made)
 *   restore(text)   puts a snapshot back (commit and redraw included)
 * A restore is never recorded as a step of its own: while it runs `rec` answers false, and the
 * current step is taken again afterwards, so the write that follows it compares equal.
 */
export function createUndo({ snap, restore, max = UNDO_MAX }) {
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
      goTo(pos - 1);
      return true;
    },
    redo() {
      if (pos < 0 || pos >= list.length - 1) return false;
      goTo(pos + 1);
      return true;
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

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const copy = (v) => (v === undefined ? undefined : JSON.parse(JSON.stringify(v)));

/**
 * The interface over a page's services:
 *   S, commit, render, saveNow, goTab, tabDef, tabList [[id, label]], groupList [[name, ids]],
 *   newProject(key), templates(), doc (the page's document), ref (location tables)
 */
export function createTrx(env) {
  const { S: st, commit: save, render: draw } = env;
  const ctx = () => st.ctx;
  const done = () => {
    save();
    draw();
  };
  const undo = createUndo({
    snap: () => JSON.stringify(parts(ctx())),
    restore: (text) => {
      replaceContent(ctx(), pid(ctx().rec), JSON.parse(text));
      done();
    },
  });

  return Object.freeze({
    version: () => 1,
    tabs: () => env.tabList().map(([id, n]) => [id, n]),
    groups: () => env.groupList().map(([g, ids]) => [g, [...ids]]),
    tab: () => st.tab,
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
    newProject: (key) => env.newProject(key),
    templates: () => env.templates(),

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
    ikk: () => locIkk(ctx().rec.set, env.ref.IKK),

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
  });
  Object.defineProperty(win, 'TRX', { value: trx, enumerable: true });
  const host = win.TarumesaHost;
  if (host && typeof host.ready === 'function') host.ready();
  return trx;
}
