// The estimator's tab registry.
//
// TABS lists every tab the estimator knows (id -> name, in registry order) and TG the five groups
// the tab bar shows them in. A tab is shown only once its view module has registered itself here,
// so an unfinished tab never appears as an empty page.
//
// How to add a tab:
//   1. Write ui/legacy/tabs/<id>.js that calls registerTab() at import time:
//
//        import { registerTab } from './registry.js';
//        import { S, commit, render } from '../state.js';
//        import { esc } from '../view/esc.js';
//        registerTab({
//          id: 'hsd',                        // one of the ids in TABS
//          view: () => '<h2>…</h2>',          // the tab's content as markup (escape every text with esc)
//          on: {                              // handlers, found by the data-act attribute of the
//            click: { 'hsd-auto': (el, ev) => { …; commit(); render(); } },   // element (or its
//            change: { 'hsd-price': (el) => { … } },                            // nearest ancestor)
//          },
//          after: (viewEl) => {},            // optional: work after the content is in the page
//        });
//
//   2. Add one import line for it to ui/legacy/tabs/index.js.
//
// Handlers are attached once to the page (event delegation: the content security policy forbids
// inline handlers); the event types dispatched are click, change, input, keydown and focusout.
// Leaving an editable text element (contenteditable with data-act) whose text changed counts as
// its change event; read it with textOf(el) from view/page.js. During a redraw, estimate() from
// view/page.js gives the estimate already computed for this redraw.
// Every handler that changes the record ends with commit() and render() (or updates in place and
// commits when a full redraw would interrupt typing).

/** Every tab: id -> name, in registry order. */
export const TABS = [
  ['set', 'Proyek & pengaturan'],
  ['rek', 'Rekap'],
  ['rab', 'RAB'],
  ['ahsp', 'AHSP'],
  ['hsp', 'HSP'],
  ['hsd', 'Harga dasar'],
  ['vol', 'Volume'],
  ['jad', 'Jadwal & Kurva S'],
  ['mon', 'Monitoring progres'],
  ['mat', 'Kebutuhan material'],
  ['tk', 'Kebutuhan tenaga kerja'],
  ['alat', 'Kebutuhan alat'],
  ['cov', 'Cover'],
  ['lap', 'Laporan'],
  ['pan', 'Panduan'],
  ['vid', 'Video tutorial'],
  ['lh', 'Laporan lapangan'],
  ['ter', 'Termin & arus kas'],
  ['bq', 'BQ & penawaran'],
  ['rev', 'Revisi & CCO'],
  ['tkdn', 'TKDN'],
  ['val', 'Validasi & audit'],
  ['aman', 'Cadangan & versi'],
];

const NAME = Object.fromEntries(TABS);

/** Tab groups in display order with their tabs in display order. */
export const TG = [
  ['Perencanaan', ['set', 'rek', 'rab', 'ahsp', 'hsp', 'hsd', 'vol']],
  ['Kebutuhan', ['mat', 'tk', 'alat']],
  ['Pelaksanaan', ['jad', 'mon', 'lh', 'ter']],
  ['Kontrak & tender', ['bq', 'rev', 'tkdn']],
  ['Dokumen', ['val', 'aman', 'cov', 'lap', 'pan', 'vid']],
];

/** Colour class of each group. */
export const TGC = {
  Perencanaan: 'g1',
  Kebutuhan: 'g2',
  Pelaksanaan: 'g3',
  'Kontrak & tender': 'g4',
  Dokumen: 'g5',
};

/** Tabs whose content starts with the validation banner. */
export const BANNER_TABS = new Set(['rek', 'rab', 'vol', 'hsp', 'jad', 'mat', 'tk', 'alat', 'ter', 'bq', 'tkdn', 'lap', 'mon', 'rev']);

const registered = new Map();

/** Registers a tab view; `id` must be one of TABS. */
export function registerTab(def) {
  if (!NAME[def.id]) throw new Error(`tab tidak dikenal: ${def.id}`);
  if (typeof def.view !== 'function') throw new Error(`tab ${def.id} tanpa tampilan`);
  registered.set(def.id, { on: {}, ...def, name: NAME[def.id] });
}

/** The registered tab of that id, or undefined. */
export function tabDef(id) {
  return registered.get(id);
}

/** Registered tabs in display order (group by group). */
export function shownTabs() {
  const out = [];
  for (const [, ids] of TG) for (const id of ids) if (registered.has(id)) out.push(id);
  return out;
}

/** The registry as the desktop shell reads it: id -> name of every shown tab, in registry order. */
export function tabs() {
  const out = {};
  for (const [id, name] of TABS) if (registered.has(id)) out[id] = name;
  return out;
}

/** Display groups limited to the registered tabs; groups without a tab are left out. */
export function shownGroups() {
  return TG.map(([g, ids]) => ({ g, cls: TGC[g], ids: ids.filter((id) => registered.has(id)) }))
    .filter((x) => x.ids.length);
}

/** The name of a tab (registered or not). */
export function tabName(id) {
  return NAME[id] || id;
}
