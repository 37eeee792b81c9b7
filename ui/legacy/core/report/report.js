// The printed report: its sections, which of them print, their numbering, paper sizes and the
// texts of the page footer. Pure: the views draw the sections, this module decides.

/** Every report section in print order: id -> title. */
export const SECS = [
  ['cover', 'Cover'],
  ['rekap', 'Rekapitulasi RAB'],
  ['rab', 'Rencana Anggaran Biaya'],
  ['vol', 'Perhitungan volume (backup volume)'],
  ['besi', 'Perhitungan pembesian'],
  ['bek', 'Perhitungan bekisting'],
  ['cat', 'Perhitungan luas cat kayu'],
  ['smkk', 'Rincian biaya penerapan SMKK'],
  ['hsd', 'Daftar harga satuan dasar (upah, bahan, alat)'],
  ['hsp', 'Daftar harga satuan pekerjaan (HSP)'],
  ['ahsp', 'Analisis harga satuan pekerjaan (AHSP)'],
  ['mat', 'Kebutuhan material'],
  ['belanja', 'Daftar belanja material'],
  ['tk', 'Kebutuhan tenaga kerja'],
  ['alat', 'Kebutuhan peralatan'],
  ['jadwal', 'Jadwal pelaksanaan'],
  ['kurva', 'Kurva S'],
  ['mon', 'Laporan progres'],
  ['lh', 'Laporan lapangan'],
  ['ter', 'Termin pembayaran dan arus kas'],
  ['bq', 'Daftar kuantitas (BQ tanpa harga)'],
  ['pen', 'Rincian penawaran'],
  ['revc', 'Perbandingan revisi RAB'],
  ['cco', 'Pekerjaan tambah/kurang (CCO)'],
  ['tkdn', 'Perhitungan TKDN'],
];

const TITLE = Object.fromEntries(SECS);

/** The title of a section. */
export const secTitle = (id) => TITLE[id] || id;

/** Opt-in sections: printed only when the user listed them in `li`. */
export const DOFF = ['lh', 'ter', 'bq', 'pen', 'revc', 'cco', 'tkdn'];

/** Sections left out until the user ticks them, for a project that never chose. */
export const LX0 = ['belanja', 'mon'];

/** Paper sizes: key -> label, width and height in mm, spreadsheet paper code. */
export const PPR = {
  A4: { l: 'A4 (210 × 297 mm)', w: 210, h: 297, x: 9 },
  F4: { l: 'F4 / Folio (215 × 330 mm)', w: 215, h: 330, x: 14 },
  Letter: { l: 'Letter (216 × 279 mm)', w: 216, h: 279, x: 1 },
  Legal: { l: 'Legal (216 × 356 mm)', w: 216, h: 356, x: 5 },
  A3: { l: 'A3 (297 × 420 mm)', w: 297, h: 420, x: 8 },
};

/** Heading styles of the sections: key -> label. */
export const HS = [
  ['pita', 'Pita warna'],
  ['aksen', 'Garis aksen'],
  ['nomor', 'Lingkaran nomor'],
];

/** Page margins in mm (top, sides, bottom): the report page and the wide-section page. */
export const MARGIN = { top: 12, side: 12, bottom: 14 };

/** The chosen paper: key, label, portrait size, and the page size in the chosen orientation. */
export function paperOf(set = {}) {
  const key = Object.hasOwn(PPR, set.ppr) ? set.ppr : 'A4';
  const p = PPR[key];
  const landscape = set.ori === 'l';
  return { key, label: p.l, pw: p.w, ph: p.h, landscape, w: landscape ? p.h : p.w, h: landscape ? p.w : p.h };
}

/** The heading style in force ("pita" unless another known one is stored). */
export const hsOf = (set = {}) => (HS.some(([k]) => k === set.hs) ? set.hs : 'pita');

/** The sections the user left out; a project that never chose gets the default. */
export const lxOf = (set = {}) => (Array.isArray(set.lx) ? set.lx : LX0);

/** Whether a section is ticked on the report tab. */
export function isOn(set, id) {
  return DOFF.includes(id) ? Array.isArray(set.li) && set.li.includes(id) : !lxOf(set).includes(id);
}

/** Ticks or unticks a section: opt-in sections live in `li`, the others in `lx`. */
export function setOn(set, id, on) {
  if (DOFF.includes(id)) {
    const li = new Set(Array.isArray(set.li) ? set.li : []);
    if (on) li.add(id);
    else li.delete(id);
    set.li = SECS.map(([k]) => k).filter((k) => li.has(k));
  } else {
    const lx = new Set(lxOf(set));
    if (on) lx.delete(id);
    else lx.add(id);
    set.lx = SECS.map(([k]) => k).filter((k) => lx.has(k));
  }
}

/** "Pilih semua": every section, the opt-in ones included. */
export function selectAll(set) {
  set.lx = [];
  set.li = [...DOFF];
}

/** "Kosongkan": no section at all. */
export function selectNone(set) {
  set.lx = SECS.map(([k]) => k);
  set.li = [];
}

/** The sections to print: the one printed alone, else every ticked one in print order. */
export function lapSel(set = {}, only = null) {
  if (only) return [only];
  return SECS.map(([k]) => k).filter((k) => isOn(set, k));
}

const CALC_INPUT = { besi: 'bs', cat: 'cs', bek: 'bk' };

/**
 * What decides whether a section has anything to show: rows, calculator inputs, revisions,
 * field reports, a contract revision and the safety-cost analysis.
 */
export function reportFacts(rec) {
  const rab = rec.rab || [];
  const set = rec.set || {};
  const saved = (f) => rab.some((r) => r[f] && Array.isArray(r[f].rows) && r[f].rows.length > 0);
  return {
    rows: rab.length > 0,
    bs: saved('bs'),
    cs: saved('cs'),
    bk: saved('bk'),
    revs: Array.isArray(rec.revs) && rec.revs.length > 0,
    krev: !!set.krev,
    log: Array.isArray(rec.log) && rec.log.length > 0,
    smkk: !!(set.smkk && set.smkk.on),
  };
}

/**
 * The sections that are drawn, with their numbers: data-less sections are dropped, the cover is
 * never numbered, every other section needs rows and a body, and they are numbered 1, 2, 3, …
 * in print order. `hasBody(id)` tells whether a body is registered for the section.
 */
export function lapPlan(ids, facts, hasBody = () => true) {
  const out = [];
  let no = 0;
  for (const id of ids) {
    if (id === 'cover') {
      out.push({ id, no: 0 });
      continue;
    }
    if (!facts.rows || !hasBody(id)) continue;
    if (CALC_INPUT[id] && !facts[CALC_INPUT[id]]) continue;
    if (id === 'revc' && !facts.revs) continue;
    if (id === 'cco' && !facts.krev) continue;
    if (id === 'lh' && !facts.log) continue;
    if (id === 'smkk' && !facts.smkk) continue;
    no += 1;
    out.push({ id, no });
  }
  return out;
}

/**
 * The project name as the page footer shows it: backslashes and double quotes removed, line
 * breaks as spaces, at most 90 characters, and the draft mark behind it.
 */
export function footName(name, draft = false) {
  const clean = String(name ?? '').replace(/[\\"]/g, '').replace(/\r\n|[\r\n]/g, ' ').slice(0, 90);
  return draft ? `${clean} – DRAF BELUM TERVALIDASI` : clean;
}

/** The page footer's page text. */
export const pageText = (page, pages) => `Halaman ${page} dari ${pages}`;

/**
 * The recap notes: one per line, without a leading "1." / "1)" number or a "-", "•", "*"
 * bullet; empty lines dropped.
 */
export function noteLines(text) {
  return String(text ?? '')
    .split(/\r?\n/)
    .map((l) => l.trim().replace(/^(?:\d+\s*[.)]|[-•*])\s*/, '').trim())
    .filter(Boolean);
}

export const BULAN = ['Januari', 'Februari', 'Maret', 'April', 'Mei', 'Juni', 'Juli', 'Agustus', 'September', 'Oktober', 'November', 'Desember'];

/** An ISO date as day, full month name and year ("5 Maret 2026"); "" when it is no date. */
export function tglL(iso) {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(iso ?? '').trim());
  if (!m) return '';
  const mo = Number(m[2]);
  const d = Number(m[3]);
  if (mo < 1 || mo > 12 || d < 1 || d > 31) return '';
  return `${d} ${BULAN[mo - 1]} ${m[1]}`;
}

/** The place-and-date line of the signature block, dotted where the user left it empty. */
export function signPlace(set = {}) {
  const place = String(set.ttdK ?? '').trim() || '.'.repeat(26);
  const date = tglL(set.ttdT) || '.'.repeat(28);
  return `${place}, ${date}`;
}

/** The signer's name, or the dotted placeholder in brackets. */
export const signName = (set = {}) => String(set.pj ?? '').trim() || `(${'.'.repeat(33)})`;

/** Codes compared in natural order: digit runs as numbers ("L.2" before "L.10"). */
export function natCmp(a, b) {
  return String(a).localeCompare(String(b), 'en', { numeric: true, sensitivity: 'base' });
}

/**
 * Weekly weights of the S-curve: each week's planned cost as a share of the RAB sum, and their
 * running total. With a sum of 0 every weight is 0 (no division by zero).
 */
export function weekWeights(wk, sub) {
  let c = 0;
  return (wk || []).map((x) => {
    const p = sub ? (x / sub) * 100 : 0;
    c += p;
    return { x, p, c };
  });
}
