// New projects: from one of the ready-made RABs (`TPL`) or blank.
//
// `tplData` builds the new project's exchange form from the open project's exchange form (what
// carries over and what starts empty); `newProj` is the whole action with its questions, the
// safety version and the replacement, with every page service handed in, so the core stays pure.

/** Settings that a new project takes over from the open one. */
export const CARRY = ['pembuat', 'pj', 'jab', 'oh', 'ppn', 'loc', 'ikk', 'cvt', 'cvl', 'jd', 'ori', 'pnm', 'pdir'];

const clone = (v) => (v === undefined ? undefined : JSON.parse(JSON.stringify(v)));

/**
 * Schedule settings of a template project: the open project's settings as the schedule reads them
 * (a record without the `v2` marker keeps only its work days per week), marked current, in mode
 * "ideal", without a key-worker limit and with the template's floor area as work area.
 */
export function tplJd(jd, ls) {
  const base = jd && jd.v2 ? clone(jd) : jd && jd.hk != null ? { hk: jd.hk } : {};
  return { ...base, v2: 1, mode: 'ideal', mx: 0, ls };
}

/**
 * The exchange form of a new project.
 *   ex      the open project's exchange form
 *   tpl     a template {n, ls, bag} or null for a blank project
 *   opts    { exists(code) → whether an analysis has the code, now (ms), rowId() → new row id }
 * Items whose code has no analysis are skipped; their section is still made.
 */
export function tplData(ex, tpl, { exists, now, rowId }) {
  const open = (ex.main && ex.main.set) || {};
  const set = { proyek: tpl ? tpl.n : 'Proyek baru' };
  for (const k of CARRY) if (open[k] !== undefined) set[k] = clone(open[k]);
  const r = [];
  const b = [];
  if (tpl) {
    const t = now.toString(36);
    tpl.bag.forEach(([name, items], x) => {
      const id = 'b' + x + t;
      b.push({ id, n: name });
      for (const [a, v, u] of items) {
        if (!exists(a)) continue;
        const row = { id: rowId(), a, v, b: id };
        if (u) row.u = u;
        r.push(row);
      }
    });
    set.jd = tplJd(open.jd, tpl.ls);
  }
  const rab = ex.rab || {};
  return {
    main: { set, recent: clone(ex.main?.recent) || [], acu: clone(ex.main?.acu) || {} },
    hsd: clone(ex.hsd) || { p: {}, c: [], au: [] },
    ahsp: clone(ex.ahsp) || { a: [] },
    rab: { r, b, mon: {}, buy: clone(rab.buy) || {}, sewa: clone(rab.sewa) || {} },
    foto: { u: '' },
    logo: clone(ex.logo) || { u: '' },
    rev: { L: [] },
    log: { L: [] },
    aud: { L: [], s: null },
  };
}

/** Whether an exchange form holds any basic price above 0. */
export function hasPrice(ex) {
  const h = ex.hsd || {};
  if (Object.values(h.p || {}).some((p) => Number(p) > 0)) return true;
  return (h.c || []).some((e) => Number(e.h) > 0);
}

/**
 * Makes a new project from the template `key` of `TPL`, or a blank one for "blank" (or an unknown
 * key). The services:
 *   TPL, exchange() → the open exchange form, exists(code), now(), rowId(),
 *   confirmReplace(kind) → promise of true to go on (asks and saves the safety version),
 *   replace(data) (keeps the open project id), go(tab), ask(message, button) → promise of yes/no,
 *   openAuto() (opens the basic-price tab with the automatic-price panel), toast(message).
 * Resolves to true when the content was replaced.
 */
export async function newProj(key, svc) {
  const tpl = key !== 'blank' && svc.TPL[key] ? svc.TPL[key] : null;
  if (!(await svc.confirmReplace('reset'))) return false;
  const data = tplData(svc.exchange(), tpl, { exists: svc.exists, now: svc.now(), rowId: svc.rowId });
  svc.replace(data);
  svc.go(tpl ? 'rab' : 'set');
  if (tpl && !hasPrice(data)) {
    const yes = await svc.ask('Harga dasar proyek ini masih kosong, sehingga RAB akan bernilai Rp 0. Isi harga otomatis berdasarkan lokasi sekarang?', 'Isi harga');
    if (yes) { svc.openAuto(); return true; }
  }
  svc.toast(tpl ? `Template “${tpl.n}” dibuat. Volume adalah contoh, sesuaikan dengan gambar kerja Anda.` : 'Proyek baru dibuat.');
  return true;
}

/** The template list for the shell: [key, name] in table order. */
export function templates(TPL) {
  return Object.entries(TPL).map(([k, t]) => [k, t.n]);
}
