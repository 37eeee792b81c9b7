// Where each priced model line goes in the RAB and how it reads: work sections in the usual order,
// per-storey sections of a multi-storey building, sub-titles per element type, short item
// descriptions in the manner of a hand-written RAB, the work order and the volume source. Pure.

import { katRank } from './classify.js';
import { KINDS } from './kinds.js';
import { groupValue, NO_STOREY } from './groups.js';
import { lineCheck } from './recipes.js';

/** Work sections in rank order: key → {name, per (name form per storey), rank}. */
export const SECTIONS = Object.freeze({
  persiapan: { name: 'Pekerjaan Persiapan', rank: 10 },
  tanah: { name: 'Pekerjaan Tanah', rank: 20 },
  pondasi: { name: 'Pekerjaan Pondasi', rank: 30 },
  struktur: { name: 'Pekerjaan Beton Bertulang', per: 'Pekerjaan Struktur', rank: 40 },
  baja: { name: 'Pekerjaan Struktur Baja', rank: 45 },
  dinding: { name: 'Pekerjaan Dinding', rank: 50 },
  kusen: { name: 'Pekerjaan Kusen, Pintu, Jendela, dan Kunci', rank: 60 },
  atap: { name: 'Pekerjaan Atap', rank: 70 },
  plafon: { name: 'Pekerjaan Plafon', rank: 80 },
  lantai: { name: 'Pekerjaan Lantai dan Keramik', rank: 90 },
  sanitasi: { name: 'Pekerjaan Sanitasi dan Plumbing', rank: 92 },
  me: { name: 'Pekerjaan Mekanikal dan Elektrikal', rank: 94 },
  cat: { name: 'Pekerjaan Pengecatan', rank: 96 },
  lain: { name: 'Pekerjaan Lain-lain', rank: 97 },
});
/** Section names of the project templates that new sections are placed around. */
export const KNOWN_BAGS = Object.freeze({ 'Pekerjaan Plat Lantai dan Tangga': 41 });
/** Sections split per storey, with their order within one storey. */
export const PER_STOREY = Object.freeze({ struktur: 1, baja: 2, dinding: 3, kusen: 4, plafon: 5, lantai: 6 });
/** How the workspace names the source tags of a value. */
export const SRC_LABEL = Object.freeze({ qto: 'base quantities', geo: 'geometri', attr: 'atribut', count: 'hitung', detail: 'tulangan detail' });

const starts = (s, list) => list.some((p) => s.startsWith(p));

/** The section key of a category. */
export function sectionOf(kat) {
  const k = String(kat ?? '');
  if (k === 'Pembersihan lahan' || k === 'Bouwplank') return 'persiapan';
  if (starts(k, ['Galian', 'Urugan'])) return 'tanah';
  if (k.startsWith('Pondasi') || k.includes('Pile cap') || k.includes('Tiang pancang')) return 'pondasi';
  if (k.endsWith('baja')) return 'baja';
  if (starts(k, ['Kolom', 'Balok', 'Sloof', 'Ring balok', 'Pelat', 'Bordes', 'Tangga', 'Dinding beton', 'Tulangan', 'Wiremesh', 'Ramp', 'Railing'])) return 'struktur';
  if (k.startsWith('Dinding') || k.includes('Pelapis') || k === 'Roster') return 'dinding';
  if (starts(k, ['Pintu', 'Jendela'])) return 'kusen';
  if (k.startsWith('Atap') || k.includes('Rangka') || k === 'Lisplank') return 'atap';
  if (k.startsWith('Plafon')) return 'plafon';
  if (['Penutup lantai', 'Lantai kayu', 'Ruang', 'Keramik dinding'].includes(k) || k.startsWith('Lantai dasar')) return 'lantai';
  if (k === 'Meja beton') return 'struktur';
  if (['Titik lampu', 'Stop kontak', 'Saklar'].includes(k)) return 'me';
  if (starts(k, ['Kloset', 'Wastafel', 'Bak cuci', 'Floor drain', 'Sanitair', 'Pipa'])) return 'sanitasi';
  return 'lain';
}

/** The section key of an existing RAB section name, or ''. */
export function sectionOfBag(bag) {
  const b = String(bag ?? '').replace(/ \(BIM\)$/, '');
  if (b.startsWith('Pekerjaan Plat Lantai dan Tangga')) return 'struktur';
  for (const [k, s] of Object.entries(SECTIONS)) {
    if (b === s.name || b.startsWith(`${s.name} `) || (s.per && b.startsWith(`${s.per} `))) return k;
  }
  return '';
}

const isOpening = (kat) => /^(Pintu|Jendela)/.test(kat || '');

/** The RAB plan of the groups: {multi, label, place(group, tag), ranks}. */
export function rabPlan(groups, storeys = []) {
  const byName = new Map();
  for (const s of storeys) if (!byName.has(s.name)) byName.set(s.name, s);
  const noted = new Map();
  for (const g of groups) {
    if (g.derived || !g.storey || g.storey === NO_STOREY || !byName.has(g.storey)) continue;
    const sec = sectionOf(g.kat);
    if (!PER_STOREY[sec]) continue;
    if (!noted.has(g.storey)) noted.set(g.storey, new Set());
    noted.get(g.storey).add(sec);
  }
  const finite = storeys.filter((s) => Number.isFinite(s.elev));
  const ground = finite.reduce((best, s) => (!best || Math.abs(s.elev) < Math.abs(best.elev)
    || (Math.abs(s.elev) === Math.abs(best.elev) && s.elev < best.elev) ? s : best), null);
  const sub = new Set();
  for (const [name, secs] of noted) {
    const s = byName.get(name);
    if (ground && s.elev < ground.elev && [...secs].every((x) => x === 'struktur' || x === 'baja')) sub.add(name);
  }
  const occupied = [...noted.keys()].filter((n) => !sub.has(n)).map((n) => byName.get(n))
    .sort((a, b) => (a.elev || 0) - (b.elev || 0));
  const multi = occupied.length > 1;
  let gi = 0;
  occupied.forEach((s, i) => { if (Math.abs(s.elev) < Math.abs(occupied[gi].elev)) gi = i; });
  const label = {};
  for (const s of storeys) label[s.name] = s.name;
  const pos = new Map(occupied.map((s, i) => [s.name, i]));
  occupied.forEach((s, i) => {
    const mine = groups.filter((g) => g.storey === s.name);
    const doors = mine.some((g) => isOpening(g.kat));
    const roof = mine.some((g) => (g.kat || '').startsWith('Atap'));
    if (i === occupied.length - 1 && i > gi && !doors && (roof || /atap|roof|dak/i.test(s.name))) label[s.name] = 'Lantai atap';
    else if (i >= gi) label[s.name] = `Lantai ${i - gi + 1}`;
    else label[s.name] = `Basement ${gi - i}`;
  });
  const ranks = {};
  for (const s of Object.values(SECTIONS)) ranks[s.name] = s.rank;
  Object.assign(ranks, KNOWN_BAGS);

  function place(g, tag) {
    let sec;
    if (g.zone || g.kat === 'Saluran') sec = 'lain';
    else if (tag && SECTIONS[tag]) sec = tag;
    else if (!g.derived && sub.has(g.storey) && ['struktur', 'baja'].includes(sectionOf(g.kat))) sec = 'pondasi';
    else sec = sectionOf(g.kat);
    const S = SECTIONS[sec];
    const i = !g.derived && pos.has(g.storey) ? pos.get(g.storey) : -1;
    const perStorey = multi && !!PER_STOREY[sec] && i >= 0;
    const bag = perStorey ? `${S.per || S.name} ${label[g.storey]}` : S.name;
    const rank = perStorey ? 40 + (10 * i + PER_STOREY[sec]) * 0.029 : S.rank;
    ranks[bag] = rank;
    return { bag, rank, sec, perStorey, ro: rank * 1e6 + (i + 1) * 1e4 + katRank(g.kat) * 100 };
  }
  return { multi, label, place, ranks };
}

/** The sub-title of a group's items. */
export function subTitle(g, plan) {
  let t = String(g.type ?? '').replace(/\d{5,}/g, '').replace(/\s+/g, ' ').trim();
  const kat = g.kat || '';
  const first = kat.split(/[ /(]/)[0].toLowerCase();
  if (!t) t = kat;
  else if (!t.toLowerCase().includes(first)) t = `${kat} ${t}`;
  if (g.zone) t = `${g.zone} — ${t}`;
  const sec = plan.place(g).sec;
  if (plan.multi && !PER_STOREY[sec] && !['pondasi', 'atap', 'me', 'sanitasi'].includes(sec) && !g.derived
    && g.storey && g.storey !== NO_STOREY && !/(lantai|lt)\.?\s*\d|level/i.test(t)) {
    t = `${t} · ${plan.label[g.storey] ?? g.storey}`;
  }
  return t.slice(0, 120);
}

const comma = (x) => String(Math.round(x * 1000) / 1000).replace('.', ',');
const CONCRETE_SECS = new Set(['struktur', 'pondasi', 'lain']);

/**
 * The item description of a mapping line from the AHSP name `n`, in section `sec`; `bars` is the
 * group's rebar detail for the rebar detail lines.
 */
export function uraian(l, g, n, sec, bars = {}) {
  if (g.derived) return `${g.kat} (dihitung dari model)`;
  if (l.id === 'rbm') return `Pembesian pokok ${bars.n}D${bars.D}`;
  if (l.id === 'rbs') return `Sengkang Ø${bars.ds}-${bars.s}`;
  if (l.id === 'rbx') return `Pembesian D${bars.D}-${bars.s}, ${bars.ly} lapis dua arah`;
  const name = String(n ?? '');
  const low = name.toLowerCase();
  const conc = CONCRETE_SECS.has(sec);
  if (conc && (low.includes('lantai kerja') || (l.a === '2.2.1.4.1' && l.f !== 1))) return 'Lantai kerja';
  if (conc && /penulangan|pembesian|wiremesh/.test(low)) return l.q === 'vol' || l.q === 'vm_con' ? `Pembesian (rasio ${comma(l.f)} kg/m³)` : 'Pembesian';
  if (conc && low.includes('bekisting')) return 'Bekisting';
  if (/beton|ready ?mix|pengecoran/.test(low) && /^2\.2\.1\.[46]\./.test(l.a)) {
    const fc = name.match(/f\s*['’]\s*c\s*(\d+(?:[.,]\d+)?)\s*MPa/i);
    return `Cor beton${low.includes('ready') ? ' ready mix' : ''}${fc ? ` f'c ${fc[1]} MPa` : ''}`;
  }
  if (low.includes('skoning')) return 'Plesteran skoning (sponengan)';
  if (low.includes('plester')) return 'Plesteran';
  if (low.includes('acian')) return 'Acian';
  if (low.includes('pengecatan')) {
    if (low.includes('eksterior')) return 'Pengecatan eksterior';
    return /plafond?/.test(low) ? 'Pengecatan plafon' : 'Pengecatan interior';
  }
  // The tails go before the cut, so that a cut never leaves half a tail (", cara ma").
  return name.replace(/^\s*(Pemasangan|Pembuatan|Pengecoran|Pekerjaan)\s+1\s*(m3|m2|m'|m’|m|kg|buah|unit|titik|bh)(?![\p{L}\p{N}])\s*/iu, '')
    .replace(/\(untuk bangunan gedung\)/i, '')
    .replace(/\s*\(Seta.*$/, '').replace(/,\s*cara (manual|semi mekanis).*$/i, '').replace(/\s*\(1 ?SP.*$/i, '')
    .trim().slice(0, 70);
}

/** Where a line's volume came from, at most 240 characters. */
export function vs(l, g, file, src = []) {
  const what = g.derived ? 'turunan geometri'
    : `${g.ids?.length ?? 0} elemen ${g.kat}${g.type ? ` ${g.type}` : ''}, ${g.storey}`;
  let t = `Model IFC ${file}: ${what} · ${KINDS[l.q]?.label ?? l.q}`;
  if (l.f !== 1) t += ` × ${comma(l.f)}`;
  if (src.length) t += ` (${src.map((s) => SRC_LABEL[s] ?? s).join(' + ')})`;
  return t.slice(0, 240);
}

const r3 = (x) => Math.round(x * 1000) / 1000;

/**
 * The RAB items of the chosen groups in order: {items, unpriced}. ctx: {byId (elements), lines(g)
 * (its mapping), known(code) → {n, s} | null, file, rebar(g) → {bars, res} | null}. A line whose
 * value is not above 0 gives no item; one whose code the database does not know gives none either
 * and is listed in `unpriced` {ifk, a, m} with the reason.
 */
export function rabItems(groups, plan, ctx) {
  const out = [];
  const unpriced = [];
  groups.forEach((g, gi) => {
    const rb = ctx.rebar?.(g) || null;
    (ctx.lines(g) || []).forEach((l, li) => {
      const chk = lineCheck(l, ctx.known);
      if (!chk.ok) {
        unpriced.push({ ifk: `${g.key}::${l.id}`, a: l.a || '', m: chk.m });
        return;
      }
      let val;
      if (String(l.q).startsWith('rb_')) {
        const part = { rb_main: 'main', rb_stir: 'stir', rb_mesh: 'mesh' }[l.q];
        val = rb ? { v: rb.res[part].kg, src: ['detail'] } : { v: 0, src: [] };
      } else val = groupValue(g, ctx.byId, l.q);
      const v = r3(val.v * (Number.isFinite(l.f) ? l.f : 1));
      if (!(v > 0)) return;
      const p = plan.place(g, l.sec);
      out.push({
        ifk: `${g.key}::${l.id}`, a: l.a, v, bag: p.bag, ro: [p.ro, gi, li], sec: p.sec,
        u: uraian(l, g, chk.n, p.sec, rb?.res.bars), sg: g.derived ? '' : subTitle(g, plan), vs: vs(l, g, ctx.file, val.src),
      });
    });
  });
  return { items: out, unpriced };
}
