// Builds the program's AHSP database {v, src, h, d, a} from the transcribed circular.

import { cleanDescription, cleanName, nameKey, unitKey, fixMojibake, squash } from './text.js';
import { LABOUR, labourOf, toPersonDays } from './labour.js';
import { unitOf, isLinearMaterial } from './unit.js';
import { isMisread, correct, median } from './coef.js';
import { groupOf, withoutHeading } from './headings.js';
import { RECONSTRUCTED } from './reconstructed.js';
import { SPLIT_CODES, COEF_FIXES } from './fixes.js';

export const VERSION = 'CK-2025-r2';

export const DIVISIONS = [
  'Divisi 1 Persiapan Lapangan/Site Work',
  'Divisi 2 Pekerjaan Struktur',
  'Divisi 3 Pekerjaan Arsitektur',
  'Divisi 4 Pekerjaan Lansekap',
  'Divisi 5 Pekerjaan Mekanikal dan Elektrikal',
  'Divisi 6 Pekerjaan Plambing',
  'Divisi 7 Jalan pada Permukiman',
  'Divisi 8 Drainase Jalan',
  'Divisi 9 Jaringan Pipa di Luar Gedung',
  'Divisi 10 Sistem Struktur RISHA',
  'Divisi 11 Tipologi RISHA',
];

// Codes the program gives a fixed meaning to, by component identity (name key | unit key).
export const FIXED_CODES = {
  'pasir pasang|m3': ['M.0034', 'Pasir pasang'],
  'bata merah|buah': ['M.0036', 'Bata merah'],
  'semen portland|kg': ['M.0134', 'Semen Portland'],
  'semen portland(pc)|kg': ['M.0005', 'Semen Portland (PC)'],
  'semen portland(sp)|kg': ['M.0469', 'Semen Portland (SP)'],
  'wheel loader|jam': ['E.0001', 'Wheel Loader'],
};

// The formwork group 2.2.1.3 is numbered one too high from its second item on in the transcription
// (nothing at .2, sloof at .3 … careful dismantling at .11); the regulation numbers it .1 to .10.
export const RENUMBER = Object.fromEntries(
  [3, 4, 5, 6, 7, 8, 9, 10, 11].map((n) => [`2.2.1.3.${n}`, `2.2.1.3.${n - 1}`]),
);

// Descriptions that name no unit: the unit of the work as the circular measures it.
const UNIT_FALLBACK = [
  [/^patok/i, 'buah'],
  [/pengecoran pakai pompa/i, 'm3'],
  [/logo|signage/i, 'buah'],
  [/pengadaan dan pengangkutan (pohon|semak)/i, 'buah'],
  [/pengadaan dan pengangkutan (penutup tanah|rumput)/i, 'm2'],
  [/perakitan/i, 'set'],
];

const KIND = { 'Tenaga Kerja': 'L', Bahan: 'M', Peralatan: 'E' };
const KIND_ORDER = { L: 0, M: 1, E: 2 };

const codeSort = (a, b) => {
  const x = a.split('.').map(Number);
  const y = b.split('.').map(Number);
  for (let i = 0; i < Math.max(x.length, y.length); i++) {
    const d = (x[i] ?? -1) - (y[i] ?? -1);
    if (d) return d;
  }
  return 0;
};
export { codeSort };

// Analyses that must hold two components together before their ratio serves as a reference.
const MIN_PAIRS = 3;

const round = (v, digits = 10) => Number(v.toPrecision(digits));

/** One source row as a component {kind, name, unit, coef, flagged, id}, or null for a calculation line. */
export function componentOf(row) {
  const name = cleanName(row.item);
  const unit = squash(fixMojibake(row.satuan));
  let kind = KIND[row.kategori.trim()];
  if (!kind) {
    if (!unit) return null; // a line of a worked calculation, not a component
    kind = labourOf(name).code !== 'L.15' ? 'L' : 'M';
  }
  return { kind, name, unit, coef: Number(row.koefisien), flagged: row.flag_suspect_coef === '1', id: row.id };
}

/**
 * Splits the components of one code into printed analyses: a labour name that comes again after
 * materials or equipment starts the next analysis that the transcription ran into this code.
 */
export function splitBlocks(comps) {
  const blocks = [[]];
  let seen = new Set();
  let pastLabour = false;
  for (const c of comps) {
    const key = c.kind === 'L' ? nameKey(c.name) : null;
    if (key && pastLabour && seen.has(key)) {
      blocks.push([]);
      seen = new Set();
      pastLabour = false;
    }
    if (key) seen.add(key); else pastLabour = true;
    blocks[blocks.length - 1].push(c);
  }
  return blocks;
}

const compKey = (c) => `${nameKey(c.name)}|${unitKey(c.unit)}`;
// Labour compares by its code: every trade is a tukang, with the same head tradesman.
const refKey = (c) => (c.kind === 'L' ? `${labourOf(c.name).code}|${unitKey(c.unit)}` : compKey(c));
const parentOf = (code) => code.split('.').slice(0, -1).join('.');

/**
 * Reference values for misread coefficients, learnt from the coefficients read correctly: per
 * component (in the sibling analyses and anywhere) and per pair of components that appear together
 * (the ratio of their coefficients).
 */
export function learnReferences(analyses) {
  const byComp = new Map();
  const pairs = new Map();
  const push = (m, k, v) => { if (!m.has(k)) m.set(k, []); m.get(k).push(v); };
  for (const a of analyses) {
    const good = a.c.filter((c) => !c.flagged && c.coef > 0);
    const keys = good.map(refKey);
    const parent = parentOf(a.k);
    good.forEach((c, i) => {
      push(byComp, compKey(c), c.coef);
      push(byComp, `${parent}#${compKey(c)}`, c.coef);
      good.forEach((d, j) => {
        if (keys[j] === keys[i]) return;
        push(pairs, `${keys[i]}~${keys[j]}`, c.coef / d.coef);
        push(pairs, `${parent}#${keys[i]}~${keys[j]}`, c.coef / d.coef);
      });
    });
  }
  const comp = new Map([...byComp].map(([k, v]) => [k, median(v)]));
  const pair = new Map([...pairs].map(([k, v]) => [k, {
    ratio: median(v), n: v.length, spread: Math.log(Math.max(...v) / Math.min(...v)),
  }]));
  return { comp, pair };
}

/**
 * The reference for one misread coefficient, with its origin: another (readable) coefficient of the
 * same analysis times the usual ratio between the two components, taking the component of the same
 * kind whose ratio is the steadiest over at least three analyses that hold both (worker/foreman,
 * tradesman/head tradesman, gravel/sand of a concrete mix), else any component whose ratio is known
 * from two analyses; else the same component in the sibling analyses; else the same component anywhere.
 */
export function referenceFor(analysis, comp, refs) {
  const key = refKey(comp);
  const parent = parentOf(analysis.k);
  // The ratio between two components in the sibling analyses (the same kind of work, other sizes)
  // is a closer reference than the ratio over the whole database.
  const sibling = [];
  for (const other of analysis.c) {
    if (other === comp || other.flagged || !(other.coef > 0)) continue;
    const p = refs.pair.get(`${parent}#${key}~${refKey(other)}`);
    if (p && p.n >= MIN_PAIRS && p.spread <= Math.log(2)) sibling.push({ p, other });
  }
  // Each steady ratio gives an estimate; their median outvotes one wrong coefficient of the analysis.
  if (sibling.length) return { value: median(sibling.map(({ p, other }) => p.ratio * other.coef)), by: 'rasio dalam analisa sekelompok' };
  const ranked = [];
  for (const other of analysis.c) {
    if (other === comp || other.flagged || !(other.coef > 0)) continue;
    const p = refs.pair.get(`${key}~${refKey(other)}`);
    if (p && p.n >= 2) ranked.push({ p, other, strong: other.kind === comp.kind && p.n >= MIN_PAIRS });
  }
  ranked.sort((x, y) => y.strong - x.strong || x.p.spread - y.p.spread || y.p.n - x.p.n);
  if (ranked.length) return { value: ranked[0].p.ratio * ranked[0].other.coef, by: 'koefisien lain dalam analisa' };
  const cKey = compKey(comp);
  const sib = refs.comp.get(`${parentOf(analysis.k)}#${cKey}`);
  if (sib) return { value: sib, by: 'analisa sekelompok' };
  const any = refs.comp.get(cKey);
  if (any) return { value: any, by: 'komponen sama' };
  return { value: undefined, by: 'tiga desimal' };
}

// Smallest coefficient read as a length when an "m3" on a length-measured material is put right.
const MIN_LENGTH = 0.05;

// A coefficient is a power of ten off its family when the sibling analyses hold it in a steady
// ratio (most of them within `spread` of their median) to the other labour of the analysis, it stands at least FAR from that
// ratio, and one power of ten brings it within NEAR of it.
const FAMILY = { min: 5, steady: 0.8, spread: Math.log(2), far: Math.log(8), near: Math.log(1.6) };

const labourKey = (c) => {
  const { code, label } = labourOf(c.name);
  return `${code}|${(label ?? '').toLowerCase()}`;
};

/** The analyses by the code of their group (their code without its last number). */
function byGroup(analyses) {
  const out = new Map();
  for (const a of analyses) {
    const p = parentOf(a.k);
    if (!out.has(p)) out.set(p, []);
    out.get(p).push(a);
  }
  return out;
}

/**
 * A tradesman who stands a power of ten off the crew of its sibling analyses (a fitter at 272 person-days
 * per metre beside a labourer at 0.544, where the siblings hold the fitter at half the labourer) is
 * brought back by that power of ten. Every other labour of the analysis must agree on the power.
 */
export function fixFamilies(analyses, report) {
  const byParent = byGroup(analyses);
  for (const a of analyses) {
    const siblings = byParent.get(parentOf(a.k)).filter((x) => x !== a);
    const crew = a.c.filter((c) => c.kind === 'L' && c.coef > 0);
    // only a tradesman is measured against the crew: labourers and foremen vary with the work
    for (const c of crew.filter((x) => labourOf(x.name).code === 'L.02')) {
      const powers = [];
      for (const d of crew) {
        if (d === c || labourKey(d) === labourKey(c)) continue;
        const ratios = [];
        for (const s of siblings) {
          const x = s.c.find((y) => y.kind === 'L' && labourKey(y) === labourKey(c));
          const z = s.c.find((y) => y.kind === 'L' && labourKey(y) === labourKey(d));
          if (x && z && x.coef > 0 && z.coef > 0) ratios.push(x.coef / z.coef);
        }
        // the siblings' own outliers do not count against a steady ratio
        const mid = median(ratios);
        const steady = ratios.filter((r) => Math.abs(Math.log(r / mid)) <= FAMILY.spread);
        if (steady.length < FAMILY.min || steady.length < FAMILY.steady * ratios.length) continue;
        const off = Math.log(c.coef / (median(steady) * d.coef));
        const k = Math.round(off / Math.LN10);
        powers.push(Math.abs(off) >= FAMILY.far && k !== 0 && Math.abs(off - k * Math.LN10) <= FAMILY.near ? k : 0);
      }
      if (!powers.length || powers.some((k) => k !== powers[0]) || powers[0] === 0) continue;
      const fixed = Number((c.coef / 10 ** powers[0]).toPrecision(10));
      report.family.push([a.k, c.name, c.unit, c.coef, fixed]);
      c.coef = fixed;
    }
  }
}

/** Applies the coefficients set by hand; fails when one no longer finds the value it expects. */
export function applyFixes(analyses, report, fixes) {
  const byCode = new Map(analyses.map((a) => [a.k, a]));
  for (const [code, name, was, value, why] of fixes) {
    const a = byCode.get(code);
    const hits = (a?.c ?? []).filter((c) => (name instanceof RegExp ? name.test(c.name) : nameKey(c.name) === nameKey(name)));
    if (hits.length !== 1 || Math.abs(hits[0].coef - was) > 1e-9 * Math.max(1, was)) {
      throw new Error(`koreksi ${code} ${name}: ${hits.map((c) => c.coef).join(', ') || 'tidak ada'}, diharapkan ${was}`);
    }
    report.listed.push([code, hits[0].name, hits[0].unit, was, value, why]);
    hits[0].coef = value;
  }
}

const sameComp = (c) => (c.kind === 'L' ? `L|${labourKey(c)}` : compKey(c));

/**
 * A component printed twice in one analysis keeps the line nearest to the same component in its
 * sibling analyses (the first line when no sibling holds it); the other is dropped and reported.
 */
export function dropDuplicates(analyses, report) {
  const byParent = byGroup(analyses);
  for (const a of analyses) {
    const groups = new Map();
    for (const c of a.c) {
      const k = sameComp(c);
      if (!groups.has(k)) groups.set(k, []);
      groups.get(k).push(c);
    }
    for (const [k, cs] of groups) {
      if (cs.length < 2) continue;
      const seen = byParent.get(parentOf(a.k)).filter((x) => x !== a)
        .flatMap((x) => x.c.filter((c) => sameComp(c) === k && c.coef > 0).map((c) => c.coef));
      const ref = median(seen);
      const keep = ref ? cs.reduce((b, c) => (Math.abs(Math.log(c.coef / ref)) < Math.abs(Math.log(b.coef / ref)) ? c : b)) : cs[0];
      for (const c of cs) if (c !== keep) report.duplicates.push([a.k, c.name, c.unit, c.coef, keep.coef]);
      a.c = a.c.filter((c) => c === keep || !cs.includes(c));
    }
  }
}

/** Groups source rows by code (rows in source order), renumbering the misnumbered group. */
function groupRows(rows) {
  const groups = new Map();
  for (const r of rows) {
    const code = RENUMBER[r.kode_ahsp.trim()] ?? r.kode_ahsp.trim();
    if (!groups.has(code)) groups.set(code, { k: code, src: r.kode_ahsp.trim(), name: r.nama_ahsp, rows: [] });
    groups.get(code).rows.push(r);
  }
  return [...groups.values()];
}

/**
 * Builds the database and the report of every correction made on the way. `fixes` holds the
 * corrections listed by hand ({split, coef}, by default those of `fixes.js`).
 */
export function buildAhsp(rows, fixes = { split: SPLIT_CODES, coef: COEF_FIXES }) {
  const report = {
    renumbered: [], dropped: [], blocks: [], split: [], coef: [], family: [], listed: [], duplicates: [],
    hours: 0, unitFixes: [], noUnit: [], compUnits: [], headings: [], completed: [], replaced: [], reconstructed: [],
  };
  const analyses = [];
  const split = [];
  for (const g of groupRows(rows)) {
    if (g.k !== g.src) report.renumbered.push([g.src, g.k]);
    // A worked calculation of a basic price (the water truck hire) is printed among the analyses.
    const comps = /^harga satuan dasar/i.test(g.name.trim()) ? [] : g.rows.map(componentOf).filter(Boolean);
    if (!comps.length) {
      report.dropped.push([g.k, cleanDescription(g.name), g.rows.length]);
      continue;
    }
    const [first, ...rest] = splitBlocks(comps);
    rest.forEach((b, i) => {
      const own = fixes.split.find(([k, n]) => k === g.k && n === i + 1);
      if (own) {
        const [, , code, text] = own;
        split.push({ k: code, n: text, s: unitOf(text).unit, c: b, r: 0, split: true });
        report.split.push([g.k, code, text]);
      } else report.blocks.push([g.k, b.length, b.find((c) => c.kind !== 'L')?.name ?? b[0].name]);
    });
    const printed = cleanDescription(g.name);
    let text = withoutHeading(g.k, printed);
    if (text !== printed) report.headings.push([g.k, printed.slice(0, printed.length - text.length).trim()]);
    const main = first.find((c) => c.kind === 'M');
    if (!/\s/.test(text) && main) {
      // Only the verb survived ("Pemasangan"): the work is its main material, per its unit.
      const done = `${text} 1 ${main.unit} ${main.name}`;
      report.completed.push([g.k, text, done]);
      text = done;
    }
    const u = unitOf(text);
    if (u.fixed) report.unitFixes.push([g.k, text, u.text]);
    let unit = u.unit;
    if (!unit) {
      unit = UNIT_FALLBACK.find(([re]) => re.test(u.text))?.[1] ?? 'buah';
      report.noUnit.push([g.k, u.text, unit]);
    }
    analyses.push({ k: g.k, n: u.text, s: unit, c: first, r: 0 });
  }

  for (const a of split) {
    if (analyses.some((x) => x.k === a.k)) throw new Error(`kode ${a.k} sudah dipakai`);
    analyses.push(a);
  }

  // Decimal-comma misreads, corrected against references learnt from the readable coefficients.
  const refs = learnReferences(analyses);
  for (const a of analyses) {
    for (const c of a.c) {
      if (!isMisread(c.coef, c.flagged)) continue;
      const ref = referenceFor(a, c, refs);
      const fixed = correct(c.coef, ref.value);
      report.coef.push([a.k, c.name, c.unit, c.coef, fixed, ref.by]);
      c.coef = fixed;
      c.flagged = false;
    }
  }

  for (const a of analyses) {
    for (const c of a.c) {
      if (c.kind === 'L' && /^oj$/i.test(c.unit)) {
        c.coef = round(toPersonDays(c.coef, c.unit), 4);
        c.unit = 'OH';
        report.hours++;
      }
      // A few thousandths of a metre per unit of work is no length: such an "m3" is a volume.
      if (c.kind === 'M' && unitKey(c.unit) === 'm3' && isLinearMaterial(c.name) && c.coef >= MIN_LENGTH) {
        report.compUnits.push([a.k, c.name, c.coef]);
        c.unit = "m'";
      }
    }
    a.c = a.c
      .map((c, i) => [c, i])
      .sort((x, y) => KIND_ORDER[x[0].kind] - KIND_ORDER[y[0].kind] || x[1] - y[1])
      .map(([c]) => c);
  }

  fixFamilies(analyses, report);
  applyFixes(analyses, report, fixes.coef);
  dropDuplicates(analyses, report);

  const byCode = new Map(analyses.map((a) => [a.k, a]));
  for (const r of RECONSTRUCTED) {
    const a = { k: r.k, n: r.n, s: r.s, r: 1, c: r.c.map(([kind, name, unit, coef]) => ({ kind, name, unit, coef })) };
    if (byCode.has(r.k)) {
      report.replaced.push([r.k, byCode.get(r.k).n, r.n]);
      Object.assign(byCode.get(r.k), a);
    } else {
      analyses.push(a);
      byCode.set(r.k, a);
    }
    report.reconstructed.push([r.k, r.n, r.why]);
  }
  analyses.sort((x, y) => codeSort(x.k, y.k));
  return { db: assemble(analyses), report };
}

/** Assigns the component codes and writes the analysis arrays. */
function assemble(analyses) {
  const h = [];
  const index = new Map();
  const taken = new Set(Object.values(FIXED_CODES).map(([code]) => code));
  const next = { M: 1, E: 1 };
  const freeCode = (kind) => {
    for (;;) {
      const code = `${kind}.${String(next[kind]++).padStart(4, '0')}`;
      if (!taken.has(code)) return code;
    }
  };
  const labourName = new Map(LABOUR.map(([code, name, unit]) => [code, [name, unit]]));
  const positionOf = (c) => {
    if (c.kind === 'L') {
      const { code, label } = labourOf(c.name);
      if (!index.has(code)) { index.set(code, h.length); h.push([code, ...labourName.get(code)]); }
      return [index.get(code), label];
    }
    const key = compKey(c);
    if (!index.has(key)) {
      const fixed = FIXED_CODES[key];
      const code = fixed ? fixed[0] : freeCode(c.kind);
      index.set(key, h.length);
      h.push([code, fixed ? fixed[1] : c.name, c.unit]);
    }
    return [index.get(key)];
  };
  // Codes are handed out in order of first appearance over the analyses of the first conversion,
  // then over the analyses given their own code later: a released code never moves.
  for (const x of [...analyses.filter((y) => !y.split), ...analyses.filter((y) => y.split)]) x.c.forEach(positionOf);
  const a = analyses.map((x) => {
    const comps = x.c.map((c) => {
      const [pos, label] = positionOf(c);
      const coef = round(c.coef);
      return label === undefined ? [pos, coef] : [pos, coef, label];
    });
    const div = Number(x.k.split('.')[0]) - 1;
    const row = [x.k, x.n, x.s, div, groupOf(x.k), comps, 0, 0];
    if (x.r) row.push(1);
    return row;
  });
  for (const [code, name, unit] of LABOUR) if (!index.has(code)) h.push([code, name, unit]);
  return { h, a };
}
