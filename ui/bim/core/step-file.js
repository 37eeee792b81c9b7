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
 * Index of the entities of a STEP file: {count, ids, kinds, starts, ends, names, at(id)}. Entity k
 * has instance number ids[k], class names[kinds[k]] (upper case as written), and its attribute list
 * runs from the "(" at starts[k] to the ";" at ends[k]. `at(id)` is the entity's position, -1 when
 * there is none.
 */
export function stepIndex(bytes) {
  const n = bytes.length;
  let cap = 1024;
  let ids = new Uint32Array(cap), kinds = new Int32Array(cap), starts = new Int32Array(cap), ends = new Int32Array(cap);
  const names = [];
  const kindOf = new Map();
  let count = 0, maxId = 0, inData = false;
  // Next quote, slash and semicolon after the scan position, found by the platform's byte search
  // and searched again only once passed.
  // Each search goes forward only, so that no byte is searched twice (no slow-down on huge lines).
  let nextQuote = -2, nextSlash = -2, nextSemi = -2;
  const quoteFrom = (i) => (nextQuote >= i || nextQuote === -1 ? nextQuote : (nextQuote = bytes.indexOf(QUOTE, i)));
  const slashFrom = (i) => (nextSlash >= i || nextSlash === -1 ? nextSlash : (nextSlash = bytes.indexOf(SLASH, i)));
  const semiFrom = (i) => (nextSemi >= i || nextSemi === -1 ? nextSemi : (nextSemi = bytes.indexOf(SEMI, i)));
  // A comment "/* … */" starting at i; the position after it.
  const skipComment = (i) => {
    let e = bytes.indexOf(STAR, i + 2);
    while (e >= 0 && bytes[e + 1] !== SLASH) e = bytes.indexOf(STAR, e + 1);
    if (e < 0) throw new StepError(STEP_MSG.unterminatedComment(lineAt(bytes, i)));
    return e + 2;
  };

  let i = 0;
  while (i < n) {
    const c = bytes[i];
    if (isSpace(c)) { i++; continue; }
    if (c === SLASH && bytes[i + 1] === STAR) { i = skipComment(i); continue; }
    const s = i;
    // The statement runs to the next ";" outside texts and comments.
    let j = i;
    for (;;) {
      const semi = semiFrom(j);
      const q = quoteFrom(j);
      const sl = slashFrom(j);
      const stop = semi < 0 ? n : semi;
      if (q >= 0 && q < stop && (sl < 0 || q < sl || bytes[sl + 1] !== STAR)) {
        const close = bytes.indexOf(QUOTE, q + 1);
        if (close < 0) throw new StepError(STEP_MSG.unterminatedString(lineAt(bytes, q)));
        j = close + 1;
        continue;
      }
      if (sl >= 0 && sl < stop && bytes[sl + 1] === STAR) { j = skipComment(sl); continue; }
      if (sl >= 0 && sl < stop) { j = sl + 1; continue; }
      if (semi < 0) {
        for (let t = j; t < n; t++) {
          if (!isSpace(bytes[t])) throw new StepError(STEP_MSG.truncated(lineAt(bytes, s)));
        }
        j = n;
        break;
      }
      j = semi;
      break;
    }
    if (j >= n) break;
    if (bytes[s] === HASH) {
      if (inData) {
        // "#" digits "=" NAME "("
        let p = s + 1, id = 0;
        while (p < j && isDigit(bytes[p])) id = wrapDigit(id, bytes[p++]);
        const digits = p > s + 1;
        while (p < j && isSpace(bytes[p])) p++;
        const eq = bytes[p] === EQ;
        p++;
        while (p < j && isSpace(bytes[p])) p++;
        const ns = p;
        let h = 0;
        while (p < j && isNameChar(bytes[p])) h = (Math.imul(h, 31) + (bytes[p++] & 0xdf)) | 0;
        const ne = p;
        while (p < j && isSpace(bytes[p])) p++;
        if (digits && eq && ne > ns && ne - ns <= MAX_NAME && bytes[p] === LPAR && id > 0) {
          let kind = kindOf.get(h);
          if (kind === undefined || !sameName(bytes, ns, ne, names[kind])) {
            const name = ascii(bytes, ns, ne).toUpperCase();
            kind = names.indexOf(name);
            if (kind < 0) {
              kind = names.length;
              names.push(name);
            }
            if (!kindOf.has(h)) kindOf.set(h, kind);
          }
          if (count === cap) {
            cap *= 2;
            ids = grow(ids, cap); kinds = grow(kinds, cap); starts = grow(starts, cap); ends = grow(ends, cap);
          }
          ids[count] = id;
          kinds[count] = kind;
          starts[count] = p;
          ends[count] = j;
          count++;
          if (id > maxId) maxId = id;
        }
      }
    } else {
      const k = keyword(bytes, s, j);
      if (k === 'DATA') inData = true;
      else if (k === 'ENDSEC') inData = false;
    }
    i = j + 1;
  }
  return { count, ids, kinds, starts, ends, names, at: positions(ids, count, maxId) };
}

function grow(a, cap) {
  const b = new a.constructor(cap);
  b.set(a);
  return b;
}

/** Whether the bytes ns..ne spell `name` (letters in any case). */
function sameName(bytes, ns, ne, name) {
  if (ne - ns !== name.length) return false;
  for (let i = 0; i < name.length; i++) {
    let c = bytes[ns + i];
    if (c >= 97 && c <= 122) c -= 32;
    if (c !== name.charCodeAt(i)) return false;
  }
  return true;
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

/**
 * The attributes of entity k of `index` (from stepIndex), as the IFC library gives them.
 * `typecode(NAME)` gives the class code of a typed value's name. Throws a StepError for an entity
 * whose attributes cannot be read.
 */
export function stepArgs(bytes, index, k, typecode) {
  const id = index.ids[k];
  const end = index.ends[k];
  let p = index.starts[k];
  const fail = (why) => { throw new StepError(STEP_MSG.badLine(id, why)); };
  const skip = () => { while (p < end && isSpace(bytes[p])) p++; };
  let depth = 0;

  // One value (undefined for a derived "*").
  const value = () => {
    skip();
    const c = bytes[p];
    if (c === DOLLAR) { p++; return null; }
    if (c === STAR) { p++; return undefined; }
    if (c === QUOTE) {
      const a = p + 1;
      let q = a;
      for (;;) {
        q = bytes.indexOf(QUOTE, q);
        if (q < 0 || q >= end) fail(WHY.close);
        if (bytes[q + 1] === QUOTE) { q += 2; continue; }
        break;
      }
      p = q + 1;
      return { type: 1, value: stepText(bytesText(bytes, a, q)) };
    }
    if (c === HASH) {
      p++;
      let n = 0;
      const d0 = p;
      while (p < end && isDigit(bytes[p])) n = wrapDigit(n, bytes[p++]);
      if (p === d0) fail(WHY.ref);
      return { type: 5, value: n };
    }
    if (c === DOT) {
      const a = ++p;
      while (p < end && isNameChar(bytes[p])) p++;
      if (bytes[p] !== DOT) fail(WHY.enumEnd);
      const v = ascii(bytes, a, p++);
      return { type: 3, value: v };
    }
    if (c === LPAR) return list();
    if (isDigit(c) || c === 45 || c === 43) {
      const a = c === 43 ? p + 1 : p;
      p++;
      let real = false;
      while (p < end) {
        const d = bytes[p];
        if (isDigit(d)) p++;
        else if (d === DOT || d === 69 || d === 101 || ((d === 45 || d === 43) && (bytes[p - 1] === 69 || bytes[p - 1] === 101))) { real = true; p++; } else break;
      }
      const t = ascii(bytes, a, p);
      if (!isDigit(bytes[a]) && !(bytes[a] === 45 && isDigit(bytes[a + 1]))) fail(WHY.value(t));
      return real ? { type: 4, value: t } : { type: 10, value: Number(t) };
    }
    if (isNameChar(c)) {
      const a = p;
      while (p < end && isNameChar(bytes[p])) p++;
      const name = ascii(bytes, a, p).toUpperCase();
      skip();
      if (bytes[p] !== LPAR) fail(WHY.typed);
      if (++depth > MAX_DEPTH) fail(WHY.deep);
      p++;
      const inner = value();
      depth--;
      skip();
      if (bytes[p] !== RPAR) fail(WHY.close);
      p++;
      // In a typed value the enumerations T and F are booleans and U is no value.
      const out = { type: 2, typecode: typecode(name) };
      if (inner === null || inner === undefined) return out;
      if (Array.isArray(inner)) out.value = inner;
      else if (inner.type !== 3) out.value = inner.value;
      else out.value = inner.value === 'T' ? true : inner.value === 'F' ? false : inner.value === 'U' ? undefined : inner.value;
      return out;
    }
    return fail(WHY.value(String.fromCharCode(c ?? 32)));
  };
  // A parenthesised list: its values, derived ones left out.
  const list = () => {
    if (++depth > MAX_DEPTH) fail(WHY.deep);
    p++;
    const out = [];
    skip();
    if (bytes[p] === RPAR) { p++; depth--; return out; }
    for (;;) {
      const v = value(false);
      if (v !== undefined) out.push(v);
      skip();
      if (bytes[p] === COMMA) { p++; continue; }
      if (bytes[p] === RPAR) { p++; depth--; return out; }
      return fail(WHY.close);
    }
  };
  const args = list();
  skip();
  if (p !== end) fail(WHY.close);
  return args;
}
