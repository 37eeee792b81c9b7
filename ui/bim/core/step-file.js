// Our own reader of the entity lines of a STEP physical file (the text form of IFC), straight from
// the bytes. `stepIndex` finds every entity in one pass (instance number, class name, where its
// attributes are) without reading the attributes; `stepArgs` reads the attributes of one entity when
// they are asked for. Attributes come out as the IFC library gives them for one instance: text
// {type: 1, value}, enumeration {type: 3, value}, real {type: 4, value: its text}, reference
// {type: 5, value: instance number}, integer {type: 10, value}, a typed value such as IFCLABEL('x')
// {type: 2, typecode, value}, lists as arrays, "$" as null; a derived "*" is left out.
//
// Broken input never crashes or hangs the reader: a file that cannot be split into entities throws a
// StepError with the reason; an entity whose header is not "#n=NAME(" is skipped; an entity whose
// attributes cannot be read throws a StepError naming it when it is asked for.

/** A fault in a STEP file; its message is shown to the user as it is. */
export class StepError extends Error {}

export const STEP_MSG = {
  unterminatedString: (at) => `File IFC rusak: teks yang dibuka di ${at} tidak pernah ditutup (tanda kutip penutup tidak ada).`,
  unterminatedComment: (at) => `File IFC rusak: komentar yang dibuka di ${at} tidak pernah ditutup.`,
  truncated: (at) => `File IFC terpotong: baris terakhir (${at}) tidak diakhiri ";". Ekspor ulang model dari aplikasi asalnya.`,
  badLine: (id, why) => `Entitas #${id} di file IFC tidak bisa dibaca: ${why}.`,
  missing: (id) => `Entitas #${id} tidak ada di file IFC.`,
};

const WHY = {
  ref: 'rujukan "#" tanpa nomor',
  close: 'tanda kurung tidak seimbang',
  value: (ch) => `nilai tidak dikenal ("${ch}")`,
  enumEnd: 'enumerasi tanpa titik penutup',
  typed: 'nilai bertipe tanpa tanda kurung',
  deep: 'daftar bersarang terlalu dalam',
};

const HASH = 35, QUOTE = 39, SEMI = 59, SLASH = 47, STAR = 42, LPAR = 40, RPAR = 41, COMMA = 44,
  DOLLAR = 36, DOT = 46, EQ = 61, BACKSLASH = 92;

const isSpace = (c) => c === 32 || c === 10 || c === 13 || c === 9;
const isNameChar = (c) => (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || (c >= 48 && c <= 57) || c === 95;
const isDigit = (c) => c >= 48 && c <= 57;
/** One more digit of an instance number, kept within 32 bits as the IFC library does (modulo 2³²). */
const wrapDigit = (n, c) => (Math.imul(n, 10) + c - 48) >>> 0;
/** Lists and typed values nested deeper than this are refused (no IFC attribute comes near it). */
const MAX_DEPTH = 32;
/** Longer class names are no class names: the entity is skipped. */
const MAX_NAME = 128;

/** Where a byte offset is, for messages: "baris 12" (counting lines of the file). */
function lineAt(bytes, at) {
  let n = 1;
  for (let i = bytes.indexOf(10); i >= 0 && i < at; i = bytes.indexOf(10, i + 1)) n++;
  return `baris ${n}`;
}

/** Keyword of a statement that is not an entity ("DATA", "ENDSEC", …), upper case. */
function keyword(bytes, s, e) {
  let k = '';
  for (let i = s; i < e && isNameChar(bytes[i]) && k.length < 16; i++) k += String.fromCharCode(bytes[i]);
  return k.toUpperCase();
}

/**
 * Index of the entities of a STEP file: {count, ids, kinds, spans, names, at(id)}. Entity k has
 * instance number ids[k], class names[kinds[k]] (upper case as written), and its attribute list
 * runs from the "(" at spans[2k] to the ";" at spans[2k + 1] (side by side, so that reading an
 * entity looks in one place). `at(id)` is the entity's position, -1 when there is none.
 */
export function stepIndex(bytes) {
  const n = bytes.length;
  let cap = 1024;
  let ids = new Uint32Array(cap), kinds = new Int32Array(cap), spans = new Int32Array(2 * cap);
  const kindOf = classNames(bytes);
  let count = 0, maxId = 0, inData = false;
  let i = 0;
  while (i < n) {
    const c = bytes[i];
    if (isSpace(c)) { i++; continue; }
    if (c === SLASH && bytes[i + 1] === STAR) { i = skipComment(bytes, i); continue; }
    const s = i;
    i = statementEnd(bytes, s);
    if (i >= n) break;
    if (c !== HASH) {
      const k = keyword(bytes, s, i);
      if (k === 'DATA') inData = true;
      else if (k === 'ENDSEC') inData = false;
    } else if (inData && head.lpar > 0 && head.ne > head.ns && head.ne - head.ns <= MAX_NAME && head.id > 0) {
      if (count === cap) {
        cap *= 2;
        ids = grow(ids, cap); kinds = grow(kinds, cap); spans = grow(spans, 2 * cap);
      }
      ids[count] = head.id;
      kinds[count] = kindOf(head.ns, head.ne, head.h);
      spans[2 * count] = head.lpar;
      spans[2 * count + 1] = i;
      count++;
      if (head.id > maxId) maxId = head.id;
    }
    i++;
  }
  return { count, ids, kinds, spans, names: kindOf.names, at: positions(ids, count, maxId) };
}

/** The header of the last statement read by statementEnd: "#" id "=" NAME (ns..ne, hash h) "(" at lpar. */
const head = { id: 0, ns: 0, ne: 0, lpar: -1, h: 0 };

/** A comment "/* … *\/" starting at i; the position after it. */
function skipComment(bytes, i) {
  let e = bytes.indexOf(STAR, i + 2);
  while (e >= 0 && bytes[e + 1] !== SLASH) e = bytes.indexOf(STAR, e + 1);
  if (e < 0) throw new StepError(STEP_MSG.unterminatedComment(lineAt(bytes, i)));
  return e + 2;
}

/**
 * The end of the statement starting at s: its ";" outside texts and comments, or the end of the
 * bytes when only blanks follow. An entity's header is read on the way into `head`; none of its
 * characters can end a statement or open a text or a comment.
 */
function statementEnd(bytes, s) {
  const n = bytes.length;
  let i = s, c = bytes[i];
  let id = 0, ns = 0, ne = 0, lpar = -1, h = 0;
  if (c === HASH) {
    c = bytes[++i];
    while (isDigit(c)) { id = wrapDigit(id, c); c = bytes[++i]; }
    const digits = i > s + 1;
    while (isSpace(c)) c = bytes[++i];
    if (digits && c === EQ) {
      c = bytes[++i];
      while (isSpace(c)) c = bytes[++i];
      ns = i;
      while (isNameChar(c)) { h = (Math.imul(h, 31) + (c & 0xdf)) | 0; c = bytes[++i]; }
      ne = i;
      while (isSpace(c)) c = bytes[++i];
      if (c === LPAR) lpar = i;
    }
  }
  head.id = id; head.ns = ns; head.ne = ne; head.lpar = lpar; head.h = h;
  let after = s;
  for (;;) {
    if (i >= n) {
      for (let t = after; t < n; t++) {
        if (!isSpace(bytes[t])) throw new StepError(STEP_MSG.truncated(lineAt(bytes, s)));
      }
      return n;
    }
    c = bytes[i];
    if (c === SEMI) return i;
    if (c === QUOTE) {
      const close = bytes.indexOf(QUOTE, i + 1);
      if (close < 0) throw new StepError(STEP_MSG.unterminatedString(lineAt(bytes, i)));
      i = after = close + 1;
    } else if (c === SLASH && bytes[i + 1] === STAR) {
      i = after = skipComment(bytes, i);
    } else {
      i++;
    }
  }
}

/**
 * The kinds of entity of one file: `kindOf(ns, ne, h)` numbers the class name written at bytes
 * ns..ne (h its hash, letters in upper case), the same number for the same name in any letter
 * case; `kindOf.names` lists the names, upper case, by number. An open-addressing table on the
 * hash, each hit checked against the name.
 */
function classNames(bytes) {
  const names = [];
  // Where each name was first written, to check a hit against.
  let first = new Int32Array(64);
  let size = 256, slots = new Int32Array(size).fill(-1), hashes = new Int32Array(size);
  const place = (kind, h) => {
    let at = h & (size - 1);
    while (slots[at] >= 0) at = (at + 1) & (size - 1);
    slots[at] = kind;
    hashes[at] = h;
  };
  const kindOf = (ns, ne, h) => {
    for (let at = h & (size - 1); ; at = (at + 1) & (size - 1)) {
      const kind = slots[at];
      if (kind < 0) break;
      if (hashes[at] === h && names[kind].length === ne - ns && sameName(bytes, ns, first[kind], ne - ns)) return kind;
    }
    const kind = names.length;
    names.push(ascii(bytes, ns, ne).toUpperCase());
    if (kind === first.length) first = grow(first, kind * 2);
    first[kind] = ns;
    if (names.length * 2 > size) {
      size *= 4;
      slots = new Int32Array(size).fill(-1);
      hashes = new Int32Array(size);
      names.forEach((name, k) => place(k, nameHash(name)));
    } else {
      place(kind, h);
    }
    return kind;
  };
  kindOf.names = names;
  return kindOf;
}

/** The hash of a class name as the index makes it while reading (letters in upper case). */
function nameHash(name) {
  let h = 0;
  for (let i = 0; i < name.length; i++) h = (Math.imul(h, 31) + (name.charCodeAt(i) & 0xdf)) | 0;
  return h;
}

/**
 * Whether the `len` name characters at a and at b are the same name, letters in any case: among
 * letters, digits and "_", two characters differ only in the bit 0x20 when they are one letter.
 */
function sameName(bytes, a, b, len) {
  for (let i = 0; i < len; i++) if ((bytes[a + i] ^ bytes[b + i]) & 0xdf) return false;
  return true;
}

function grow(a, cap) {
  const b = new a.constructor(cap);
  b.set(a);
  return b;
}

/** id → position: a dense table when the numbers are compact, else a map. A later duplicate wins. */
function positions(ids, count, maxId) {
  if (maxId <= 4 * count + 65536) {
    const table = new Int32Array(maxId + 1).fill(-1);
    for (let k = 0; k < count; k++) table[ids[k]] = k;
    return (id) => (id > 0 && id <= maxId ? table[id] : -1);
  }
  const map = new Map();
  for (let k = 0; k < count; k++) map.set(ids[k], k);
  return (id) => map.get(id) ?? -1;
}

const utf8 = new TextDecoder('utf-8', { fatal: true });
const latin1 = new TextDecoder('latin1');

/** Bytes a..b as one character each; long runs through the decoder instead of the argument list. */
const ascii = (bytes, a, b) => (b - a < 2048 ? String.fromCharCode.apply(null, bytes.subarray(a, b)) : latin1.decode(bytes.subarray(a, b)));

/** The raw bytes of a text as a JS string: UTF-8 when they are valid UTF-8, else ISO 8859-1. */
function bytesText(bytes, a, b) {
  let plain = true;
  for (let i = a; i < b; i++) if (bytes[i] > 127) { plain = false; break; }
  if (plain) return ascii(bytes, a, b);
  const sub = bytes.subarray(a, b);
  try { return utf8.decode(sub); } catch { return latin1.decode(sub); }
}

const HEX = /^[0-9A-Fa-f]+$/;
const HEX_DIGIT = /[0-9A-Fa-f]/;

/**
 * The text of a STEP string without its quotes: doubled quotes, "\\", \S\ (ISO 8859-1 upper
 * half), \X\hh, \X2\…\X0\ (UTF-16) and \X4\…\X0\ (code points). Code-page switches (\P…\) are
 * dropped; any other backslash, and an escape whose hex digits are incomplete, stay as written.
 */
export function stepText(s) {
  if (!s.includes('\\') && !s.includes("''")) return s;
  let out = '';
  let i = 0;
  while (i < s.length) {
    const c = s[i];
    if (c === "'" && s[i + 1] === "'") { out += "'"; i += 2; continue; }
    if (c !== '\\') { out += c; i++; continue; }
    const rest = s.slice(i, i + 4);
    if (s[i + 1] === '\\') { out += '\\'; i += 2; continue; }
    if (rest.startsWith('\\S\\') && i + 3 < s.length) {
      out += String.fromCharCode((s.charCodeAt(i + 3) & 0x7f) + 0x80);
      i += 4;
      continue;
    }
    if (/^\\P[A-I]\\$/.test(rest)) { i += 4; continue; }
    if (rest.startsWith('\\X\\')) {
      const hex = s.slice(i + 3, i + 5);
      if (hex.length === 2 && HEX.test(hex)) {
        out += String.fromCharCode(parseInt(hex, 16));
        i += 5;
        continue;
      }
    }
    if (rest === '\\X2\\' || rest === '\\X4\\') {
      // The hex digits up to the closing \X0\, looked at once.
      let end = i + 4;
      while (end < s.length && HEX_DIGIT.test(s[end])) end++;
      const hex = s.slice(i + 4, end);
      const w = rest === '\\X2\\' ? 4 : 8;
      if (s.startsWith('\\X0\\', end) && hex.length && hex.length % w === 0) {
        for (let k = 0; k < hex.length; k += w) {
          const v = parseInt(hex.slice(k, k + w), 16);
          out += w === 4 ? String.fromCharCode(v) : v <= 0x10ffff ? String.fromCodePoint(v) : '\uFFFD';
        }
        i = end + 4;
        continue;
      }
    }
    out += c;
    i++;
  }
  return out;
}

// The attribute reader: one cursor over the bytes of one entity at a time. One grammar serves both
// reading a value and passing over it; passing over builds nothing.
let B = null, P = 0, END = 0, DEPTH = 0, CODE = null;
// The entity being read, for messages: its instance number is looked up only when one is needed.
let IX = null, K = 0;
/** What a value passed over gives (a derived "*" gives undefined either way). */
const PASSED = Object.freeze({});

function fail(why) {
  throw new StepError(STEP_MSG.badLine(IX.ids[K], why));
}

function blanks() {
  while (P < END && isSpace(B[P])) P++;
}

/** Puts the cursor on the "(" of entity k. */
function enter(bytes, index, k, typecode) {
  B = bytes;
  IX = index;
  K = k;
  P = index.spans[2 * k];
  END = index.spans[2 * k + 1];
  CODE = typecode;
  DEPTH = 0;
}

/** The value at the cursor (undefined for a derived "*"), or PASSED when not `build`. */
function value(build) {
  blanks();
  const c = B[P];
  if (c === DOLLAR) { P++; return null; }
  if (c === STAR) { P++; return undefined; }
  if (c === QUOTE) {
    const a = P + 1;
    let q = a;
    for (;;) {
      q = B.indexOf(QUOTE, q);
      if (q < 0 || q >= END) fail(WHY.close);
      if (B[q + 1] === QUOTE) { q += 2; continue; }
      break;
    }
    P = q + 1;
    return build ? { type: 1, value: stepText(bytesText(B, a, q)) } : PASSED;
  }
  if (c === HASH) {
    P++;
    let n = 0;
    const d0 = P;
    while (P < END && isDigit(B[P])) n = wrapDigit(n, B[P++]);
    if (P === d0) fail(WHY.ref);
    return build ? { type: 5, value: n } : PASSED;
  }
  if (c === DOT) {
    const a = ++P;
    while (P < END && isNameChar(B[P])) P++;
    if (B[P] !== DOT) fail(WHY.enumEnd);
    return build ? { type: 3, value: ascii(B, a, P++) } : (P++, PASSED);
  }
  if (c === LPAR) return list(build);
  if (isDigit(c) || c === 45 || c === 43) {
    const a = c === 43 ? P + 1 : P;
    P++;
    let real = false;
    while (P < END) {
      const d = B[P];
      if (isDigit(d)) P++;
      else if (d === DOT || d === 69 || d === 101 || ((d === 45 || d === 43) && (B[P - 1] === 69 || B[P - 1] === 101))) { real = true; P++; } else break;
    }
    if (!isDigit(B[a]) && !(B[a] === 45 && isDigit(B[a + 1]))) fail(WHY.value(ascii(B, a, P)));
    if (!build) return PASSED;
    const t = ascii(B, a, P);
    return real ? { type: 4, value: t } : { type: 10, value: Number(t) };
  }
  if (isNameChar(c)) {
    const a = P;
    while (P < END && isNameChar(B[P])) P++;
    const e = P;
    blanks();
    if (B[P] !== LPAR) fail(WHY.typed);
    if (++DEPTH > MAX_DEPTH) fail(WHY.deep);
    P++;
    const inner = value(build);
    DEPTH--;
    blanks();
    if (B[P] !== RPAR) fail(WHY.close);
    P++;
    if (!build) return PASSED;
    // In a typed value the enumerations T and F are booleans and U is no value.
    const out = { type: 2, typecode: CODE(ascii(B, a, e).toUpperCase()) };
    if (inner === null || inner === undefined) return out;
    if (Array.isArray(inner)) out.value = inner;
    else if (inner.type !== 3) out.value = inner.value;
    else out.value = inner.value === 'T' ? true : inner.value === 'F' ? false : inner.value === 'U' ? undefined : inner.value;
    return out;
  }
  return fail(WHY.value(String.fromCharCode(c ?? 32)));
}

/**
 * The parenthesised list at the cursor: its values, derived ones left out (PASSED when not
 * `build`). With `at`, the position of each value that is not derived is pushed onto it.
 */
function list(build, at = null) {
  if (++DEPTH > MAX_DEPTH) fail(WHY.deep);
  P++;
  const out = build ? [] : PASSED;
  blanks();
  if (B[P] === RPAR) { P++; DEPTH--; return out; }
  for (;;) {
    blanks();
    const from = P;
    const v = value(build);
    if (v !== undefined) {
      if (build) out.push(v);
      if (at) at.push(from);
    }
    blanks();
    if (B[P] === COMMA) { P++; continue; }
    if (B[P] === RPAR) { P++; DEPTH--; return out; }
    return fail(WHY.close);
  }
}

/** After the entity's list: nothing but blanks up to its ";". */
function leave() {
  blanks();
  if (P !== END) fail(WHY.close);
}

/**
 * The attributes of entity k of `index` (from stepIndex), as the IFC library gives them.
 * `typecode(NAME)` gives the class code of a typed value's name. Throws a StepError for an entity
 * whose attributes cannot be read.
 */
export function stepArgs(bytes, index, k, typecode) {
  enter(bytes, index, k, typecode);
  const args = list(true);
  leave();
  return args;
}

/**
 * Reader of single attributes of the entities of `index`: `get(k, n)` gives attribute n of entity k
 * as stepArgs would give it (undefined past the last one), reading only that attribute; `refs(k, n)`
 * the instance numbers that attribute points at, itself or as the items of its list (other values
 * left out), without building the values. The whole entity is checked the first time one of its
 * attributes is asked for, and where its attributes start is kept for the next call on it.
 */
export function attributeReader(bytes, index, typecode) {
  let last = -1;
  const at = [];
  /** Puts the cursor on attribute n of entity k; false when it has none. */
  const seek = (k, n) => {
    enter(bytes, index, k, typecode);
    if (k !== last) {
      last = -1;
      at.length = 0;
      list(false, at);
      leave();
      last = k;
    }
    if (n >= at.length) return false;
    P = at[n];
    DEPTH = 1;
    return true;
  };
  return {
    get: (k, n) => (seek(k, n) ? value(true) : undefined),
    refs(k, n) {
      const out = [];
      if (!seek(k, n)) return out;
      if (B[P] === HASH) {
        out.push(value(true).value);
      } else if (B[P] === LPAR) {
        P++;
        DEPTH++;
        blanks();
        while (B[P] !== RPAR) {
          if (B[P] === HASH) out.push(value(true).value);
          else value(false);
          blanks();
          if (B[P] === COMMA) P++;
          blanks();
        }
      }
      return out;
    },
  };
}
