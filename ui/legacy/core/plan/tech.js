// Technical logic between single items: the roles of concrete, masonry and finishing work, the
// order of reinforcement, formwork and casting of one element, and the constraints that make
// casting wait for its reinforcement, plaster for the walls, paint for the skim coat.

const ROLES = [
  ['kpr', /kolom praktis|balok praktis|latei/],
  ['besi', /pembesian|penulangan|tulangan|wiremesh/],
  ['bek', /bekisting|begisting|perancah/],
  ['cor', /(^|\s)beton|\bcor\b|ready ?mix/, /lantai kerja|batu|bata|pracetak|precast|rabat/],
  ['bata', /pasangan (dinding )?bata|dinding bata|batako|bata ringan|bata beton/],
  ['pls', /plester/],
  ['aci', /acian/],
  ['cat', /pengecatan (tembok|dinding)|cat tembok/],
];

const SLAB = /\bpl?at\b|pelat/;
const CONCRETE = /beton|bekisting|pembesian|penulangan/;
const ELEMENT = new Set(['besi', 'bek', 'cor']);

function keyOf(t, slabs) {
  if (/tangga/.test(t)) return 'tangga';
  if (/ring ?balk/.test(t)) return 'ringbalk';
  if (/sloo?f/.test(t)) return 'sloof';
  if (/telapak|foot ?plat/.test(t)) return 'telapak';
  if (/kolom/.test(t)) {
    const m = /lantai\s*(\d)/.exec(t);
    return m ? `kolom${m[1]}` : 'kolom';
  }
  if (/\bpl?at\b|pelat|balok/.test(t)) return slabs ? 'lantai' : 'balok';
  return '';
}

/**
 * Roles and element keys of all rows (`techOf`): { role[i], key[i] } ('' for none). The rows are
 * those of the calculation, their text the lower-cased description.
 */
export function techOf(est) {
  const text = est.rows.map((o) => String(o.u ?? '').toLowerCase());
  const slabs = text.some((t) => SLAB.test(t)) && text.some((t) => CONCRETE.test(t));
  const role = [];
  const key = [];
  for (const t of text) {
    let r = '';
    for (const [id, re, not] of ROLES) {
      if (re.test(t) && !(not && not.test(t))) {
        r = id;
        break;
      }
    }
    role.push(r);
    key.push(ELEMENT.has(r) ? keyOf(t, slabs) : '');
  }
  return { role, key };
}

const rankOf = (key, role) => {
  const rebarFirst = /^(kolom|sloof|telapak)/.test(key);
  if (role === 'cor') return 2;
  if (role === 'besi') return rebarFirst ? 0 : 1;
  return rebarFirst ? 1 : 0;
};

/**
 * Technical order (`techOrd`): row indices section by section (section index ascending, RAB order
 * inside), with the reinforcement, formwork and casting of each element permuted among their own
 * places into technical order.
 */
export function techOrd(est, T) {
  const bySec = new Map();
  est.rows.forEach((o, i) => {
    let l = bySec.get(o.bi);
    if (!l) bySec.set(o.bi, (l = []));
    l.push(i);
  });
  const out = [];
  for (const bi of [...bySec.keys()].sort((a, b) => a - b)) {
    const list = bySec.get(bi);
    const byKey = new Map();
    list.forEach((i, p) => {
      if (!T.key[i]) return;
      let g = byKey.get(T.key[i]);
      if (!g) byKey.set(T.key[i], (g = []));
      g.push(p);
    });
    const sec = list.slice();
    for (const [key, places] of byKey) {
      const rows = places.map((p) => list[p]);
      const sorted = rows.map((i, x) => [rankOf(key, T.role[i]), x, i]).sort((a, b) => a[0] - b[0] || a[1] - b[1]);
      places.forEach((p, x) => {
        sec[p] = sorted[x][2];
      });
    }
    out.push(...sec);
  }
  return out;
}

const keyText = (key) => key.replace(/\d/, (d) => ` lantai ${d}`);

/**
 * Technical constraints (`techCons`): per row a list of [predecessors, type, lag, text] with type
 * FS, SS, SS70 or FF (text '' where none); one entry stands for the same constraint from each of
 * its predecessors, which the network applies in turn. A row is never its own predecessor.
 */
export function techCons(est, T) {
  const n = est.rows.length;
  const cons = Array.from({ length: n }, () => []);
  const of = (pred) => {
    const l = [];
    for (let i = 0; i < n; i++) if (pred(i)) l.push(i);
    return l;
  };
  const bata = of((i) => T.role[i] === 'bata');
  const pls = of((i) => T.role[i] === 'pls');
  const aci = of((i) => T.role[i] === 'aci');
  const slabCast = of((i) => T.role[i] === 'cor' && T.key[i] === 'lantai');
  const byKey = new Map();
  let top = 0;
  for (let i = 0; i < n; i++) {
    const k = T.key[i];
    if (!k) continue;
    let l = byKey.get(k);
    if (!l) byKey.set(k, (l = []));
    l.push(i);
    const m = /^kolom(\d)$/.exec(k);
    if (m && Number(m[1]) > top) top = Number(m[1]);
  }
  const topCast = top > 1 ? (byKey.get(`kolom${top}`) || []).filter((i) => T.role[i] === 'cor') : [];
  const prep = new Map();
  for (const [k, l] of byKey) prep.set(k, l.filter((p) => T.role[p] === 'besi' || T.role[p] === 'bek'));
  // Lists are shared between rows; a row that is itself in a list gets a copy without itself.
  const add = (i, list, type, lag, text) => {
    const l = list.includes(i) ? list.filter((p) => p !== i) : list;
    if (l.length) cons[i].push([l, type, lag, text]);
  };
  for (let i = 0; i < n; i++) {
    const r = T.role[i];
    const k = T.key[i];
    if (r === 'cor' && k) add(i, prep.get(k), 'FS', 0, `setelah pembesian dan bekisting ${keyText(k)} selesai`);
    const col = /^kolom([2-9])$/.exec(k);
    if (col) add(i, slabCast, 'FS', 7, `7 hari setelah cor plat lantai ${col[1]} (beton cukup kuat untuk dibebani)`);
    if (k === 'ringbalk') {
      add(i, bata, 'SS70', 0, 'setelah pasangan dinding ±70% (ring balk di atas dinding)');
      add(i, topCast, 'FS', 0, 'setelah cor kolom lantai teratas');
    }
    if (r === 'kpr') add(i, bata, 'SS', 1, 'bersamaan naiknya pasangan dinding');
    if (r === 'aci') {
      add(i, pls, 'SS', 7, '7 hari setelah plesteran dimulai (plester harus kering)');
      add(i, pls, 'FF', 7, '');
    }
    if (r === 'cat') {
      const before = aci.length ? aci : pls;
      add(i, before, 'SS', 14, 'setelah acian kering');
      add(i, before, 'FF', 7, '');
    }
  }
  return cons;
}
