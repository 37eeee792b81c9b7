// The shape of a project record and of its exchange form, checked in full before data from
// outside (an imported project file, the stored record, a saved copy) reaches the open record.
// A check returns '' for data of the right shape, else one Indonesian sentence naming the first
// field of the wrong type, so that a damaged file is refused before anything changes.
//
// Only the fields the estimator reads are described; other fields pass unchecked. An absent or
// null field is allowed (the record's defaults fill it in), but every element of a list must have
// the shape of its kind. Numbers may be stored as numbers or as the text typed (the estimator reads
// both through Number); names and codes must be text.

const KIND = (v) => (v === null ? 'null' : Array.isArray(v) ? 'daftar' : typeof v === 'object' ? 'objek'
  : typeof v === 'string' ? 'teks' : typeof v === 'number' ? 'angka' : typeof v === 'boolean' ? 'ya/tidak' : typeof v);

const isObj = (v) => v !== null && typeof v === 'object' && !Array.isArray(v);

// A type is { want: name shown to the user, test(v) → '' or the fault found under v (path, what) }.
const leaf = (want, ok) => ({ want, test: (v) => (ok(v) ? '' : { path: '', want, got: KIND(v) }) });

const TEXT = leaf('teks', (v) => typeof v === 'string');
const NUM = leaf('angka', (v) => (typeof v === 'number' && Number.isFinite(v)) || typeof v === 'string');
const SCALAR = leaf('teks atau angka', (v) => typeof v === 'string' || (typeof v === 'number' && Number.isFinite(v)));
const FLAG = leaf('tanda 1/0', (v) => typeof v === 'number' || typeof v === 'boolean' || typeof v === 'string');
const ANY_OBJ = leaf('objek', isObj);
const ANY_LIST = leaf('daftar', Array.isArray);

function under(key, fault) {
  return { ...fault, path: fault.path ? `${key}${fault.path.startsWith('[') ? '' : '.'}${fault.path}` : key };
}

/** An object whose listed fields (when present and not null) have their types; `need` must be there. */
function obj(fields = {}, need = []) {
  return {
    want: 'objek',
    test(v) {
      if (!isObj(v)) return { path: '', want: 'objek', got: KIND(v) };
      for (const [k, t] of Object.entries(fields)) {
        if (v[k] == null) {
          if (need.includes(k)) return { path: k, want: t.want, got: v[k] === null ? 'null' : 'kosong' };
          continue;
        }
        const f = t.test(v[k]);
        if (f) return under(k, f);
      }
      return '';
    },
  };
}

/** A list whose every element has the type. */
function list(t) {
  return {
    want: 'daftar',
    test(v) {
      if (!Array.isArray(v)) return { path: '', want: 'daftar', got: KIND(v) };
      for (let i = 0; i < v.length; i++) {
        const f = t.test(v[i]);
        if (f) return under(`[${i}]`, f);
      }
      return '';
    },
  };
}

/** An object used as a map: every value has the type. */
function map(t) {
  return {
    want: 'objek',
    test(v) {
      if (!isObj(v)) return { path: '', want: 'objek', got: KIND(v) };
      for (const [k, x] of Object.entries(v)) {
        const f = t.test(x);
        if (f) return under(k, f);
      }
      return '';
    },
  };
}

const COMP = obj({ k: TEXT, q: NUM, n: TEXT }, ['k']);
const COMPS = list(COMP);
const HSD = obj({ k: TEXT, n: TEXT, s: TEXT, h: NUM, t: TEXT }, ['k']);
const AHSP = obj({ k: TEXT, n: TEXT, s: TEXT, d: TEXT, g: TEXT, c: COMPS }, ['k']);
const LOCK = obj({ v: TEXT, t: TEXT, a: map(obj({ n: TEXT, s: TEXT, d: TEXT, g: TEXT, c: COMPS })) });
const LINE = obj({ d: SCALAR, n: NUM, p: NUM, l: NUM, t: NUM, v: NUM, k: FLAG, src: TEXT });
const ROW = obj({
  id: TEXT, a: TEXT, v: NUM, b: TEXT, u: TEXT, sg: TEXT, vm: TEXT, bv: list(LINE), vs: SCALAR,
  d: NUM, n: NUM, jm: TEXT, s: NUM, ifk: TEXT, ro: list(NUM), bs: ANY_OBJ, cs: ANY_OBJ, bk: ANY_OBJ, g: TEXT,
});
const BAG = obj({ id: TEXT, n: TEXT });
const SET = obj({
  oh: NUM, ppn: NUM, rhs: NUM, ikk: NUM,
  proyek: SCALAR, lok: SCALAR, client: SCALAR, ta: SCALAR, pembuat: SCALAR, pj: SCALAR, jab: SCALAR,
  ttdK: SCALAR, ttdT: SCALAR, loc: TEXT, hsrc: SCALAR,
  src: map(SCALAR), sa: map(SCALAR), lock: LOCK, lx: ANY_LIST, li: ANY_LIST, jd: ANY_OBJ,
});
const IMG = obj({ foto: TEXT, logo: TEXT });
const AUD = obj({ L: ANY_LIST });

const RECORD = obj({
  pid: TEXT, dbv: TEXT, set: SET, hsd: list(HSD), ahsp: list(AHSP), rab: list(ROW), bag: list(BAG),
  recent: list(TEXT), acu: ANY_OBJ, img: IMG, mon: ANY_OBJ, buy: ANY_OBJ, sewa: ANY_OBJ,
  revs: list(ANY_OBJ), log: list(ANY_OBJ), aud: AUD,
});

const EXCHANGE = obj({
  main: obj({ set: SET, recent: list(TEXT), acu: ANY_OBJ }),
  hsd: obj({ p: map(NUM), c: list(HSD), au: list(TEXT) }),
  ahsp: obj({ a: list(AHSP) }),
  rab: obj({ r: list(ROW), b: list(BAG), mon: ANY_OBJ, buy: ANY_OBJ, sewa: ANY_OBJ }),
  foto: obj({ u: TEXT }),
  logo: obj({ u: TEXT }),
  rev: obj({ L: list(ANY_OBJ) }),
  log: obj({ L: list(ANY_OBJ) }),
  aud: obj({ L: ANY_LIST }),
  lf: map(TEXT),
});

function say(fault) {
  if (!fault) return '';
  const where = fault.path ? `isian “${fault.path}”` : 'isinya';
  return `${where} seharusnya ${fault.want}, ternyata ${fault.got}`;
}

/** '' when the stored record has the shape the estimator needs, else what is wrong. */
export function recordFault(rec) {
  return say(RECORD.test(rec));
}

/** '' when exchange-form data (with the photos `lf` of a project file) has the right shape, else what is wrong. */
export function exchangeFault(x) {
  return say(EXCHANGE.test(x));
}
