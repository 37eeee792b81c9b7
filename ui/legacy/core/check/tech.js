// Technical plausibility of the RAB: concrete grades, reinforcement and formwork per element,
// finishing areas and the safety-cost item. All findings are level 1 warnings.
import { num, fq, roundTo } from '../estimate/num.js';
import { techOf } from '../plan/tech.js';
import { SMKK_RULE } from '../refdata/labels.js';
import { finding, itemOf } from './find.js';

const CAT = 'Kaidah teknis';
// "f'c 20", "fc = 20" and also "fc' 20" / "fc’ 20" as analysis names write it.
const FC = /f.?c['’]?\s*=?\s*(\d+(?:[.,]\d+)?)/i;
const KGRADE = /\bK[- ]?(\d{3})\b/;

/** Concrete grade of a text in MPa: the first f'c value, else a K grade converted; else 0. */
export function grade(text) {
  const t = String(text ?? '');
  const m = FC.exec(t);
  if (m) return num(m[1]);
  const k = KGRADE.exec(t);
  return k ? Math.round(Number(k[1]) * 0.083 * 10) / 10 : 0;
}

const NAMES = { sloof: 'sloof', telapak: 'pondasi telapak', lantai: 'balok & plat lantai', balok: 'balok', ringbalk: 'ring balk', tangga: 'tangga' };

function elementName(key) {
  if (NAMES[key]) return NAMES[key];
  const m = /^kolom(\d)$/.exec(key);
  return m ? `kolom lantai ${m[1]}` : 'kolom';
}

const unitHas = (o, ...xs) => xs.some((x) => String(o.a?.s ?? '').includes(x));

function elements(est, T, out) {
  const E = new Map();
  est.rows.forEach((o, i) => {
    const key = T.key[i];
    if (!o.a || !key) return;
    let e = E.get(key);
    if (!e) E.set(key, (e = { cor: 0, besi: 0, bek: 0, casts: 0, others: 0 }));
    const v = Number(o.r.v) || 0;
    const role = T.role[i];
    if (role === 'cor') {
      e.casts++;
      if (unitHas(o, 'm3', 'm³')) e.cor += v;
      const fa = grade(o.a.n);
      const fu = grade(o.u);
      if (fa > 0 && fa < 17 && key !== 'telapak')
        out.push(finding(1, 'p', CAT, `${itemOf(o)}: AHSP ${o.a.k} bermutu f'c ${fq(fa)} MPa, di bawah minimum beton struktural 17 MPa (SNI 2847:2019). Untuk kolom, balok, plat, sloof gunakan f'c ≥ 17 MPa (umumnya 20–25 MPa).`, 'rab', { ri: o.i }));
      if (fa > 0 && fu > 0 && Math.abs(fa - fu) > 0.5)
        out.push(finding(1, 'p', CAT, `${itemOf(o)}: uraian menyebut f'c ${fq(fu)} MPa, tetapi AHSP yang dipakai (${o.a.k}) bermutu f'c ${fq(fa)} MPa. Pilih AHSP yang sesuai mutu rencana.`, 'rab', { ri: o.i }));
    } else if (role === 'besi' || role === 'bek') {
      e.others++;
      if (role === 'besi' && unitHas(o, 'kg')) e.besi += v;
      if (role === 'bek' && unitHas(o, 'm2', 'm²')) e.bek += v;
    }
  });
  for (const [key, e] of E) {
    const name = `Elemen ${elementName(key)}`;
    if (e.cor > 0 && !e.others)
      out.push(finding(1, 'p', CAT, `${name}: ada pengecoran beton tetapi tidak ada item pembesian/bekisting. Periksa apakah item tersebut terlewat.`, 'rab'));
    if (e.others && !e.casts) out.push(finding(1, 'p', CAT, `${name}: ada pembesian/bekisting tetapi tidak ada item pengecoran beton.`, 'rab'));
    const rb = e.besi / e.cor;
    if (e.cor > 0 && e.besi > 0 && (rb < 60 || rb > 300))
      out.push(finding(1, 'p', CAT, `${name}: rasio pembesian ${fq(Math.round(rb))} kg/m³ beton di luar kisaran wajar (±60–300 kg/m³). Periksa volume pembesian atau beton.`, 'vol'));
    const rf = e.bek / e.cor;
    if (key !== 'telapak' && e.cor > 0 && e.bek > 0 && (rf < 3 || rf > 45))
      out.push(finding(1, 'p', CAT, `${name}: rasio bekisting ${fq(roundTo(rf, 1))} m²/m³ beton di luar kisaran wajar (±3–45 m²/m³). Periksa volume bekisting atau beton.`, 'vol'));
  }
}

function finishes(est, T, out) {
  const s = { bata: 0, pls: 0, aci: 0, cat: 0 };
  est.rows.forEach((o, i) => {
    if (o.a && T.role[i] in s && unitHas(o, 'm2', 'm²')) s[T.role[i]] += Number(o.r.v) || 0;
  });
  if (s.bata > 0 && s.pls > 2.3 * s.bata)
    out.push(finding(1, 'p', CAT, `Luas plesteran ${fq(s.pls)} m² melebihi ±2,3 × luas pasangan dinding (${fq(s.bata)} m²). Plesteran maksimal 2 sisi dinding (ditambah sedikit untuk sponengan dan beton).`, 'vol'));
  if (s.pls > 0 && s.aci > 1.05 * s.pls)
    out.push(finding(1, 'p', CAT, `Luas acian ${fq(s.aci)} m² melebihi luas plesteran ${fq(s.pls)} m². Acian hanya dilakukan di atas plesteran.`, 'vol'));
  const [bn, base] = s.aci > 0 ? ['acian', s.aci] : ['plesteran', s.pls];
  if (base > 0 && s.cat > 1.15 * base)
    out.push(finding(1, 'p', CAT, `Luas pengecatan tembok ${fq(s.cat)} m² melebihi luas ${bn} ${fq(base)} m². Periksa volume pengecatan.`, 'vol'));
}

const SAFETY = /smkk|k3|keselamatan/;

/** The technical findings of the estimate `est`, in order: grades, elements, finishes, safety. */
export function techRules(est) {
  const out = [];
  const T = techOf(est);
  elements(est, T, out);
  finishes(est, T, out);
  if (!est.rows.some((o) => SAFETY.test(`${o.u} ${o.a?.n ?? ''}`.toLowerCase())))
    out.push(finding(1, 'p', CAT, `Belum ada item biaya penerapan SMKK. Untuk pekerjaan konstruksi pemerintah, biaya SMKK wajib dicantumkan sebagai item tersendiri (${SMKK_RULE}): klik tombol “Biaya SMKK” di tab RAB. Abaikan bila proyek swasta/perorangan.`, 'rab'));
  return out;
}
