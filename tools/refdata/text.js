// Text repair for names transcribed from the printed circular and the price lists.

// Windows-1252 characters in 0x80–0x9F, by the byte they stand for.
const CP1252 = {
  '€': 0x80, '‚': 0x82, 'ƒ': 0x83, '„': 0x84, '…': 0x85, '†': 0x86, '‡': 0x87, 'ˆ': 0x88, '‰': 0x89,
  'Š': 0x8a, '‹': 0x8b, 'Œ': 0x8c, 'Ž': 0x8e, '‘': 0x91, '’': 0x92, '“': 0x93, '”': 0x94, '•': 0x95,
  '–': 0x96, '—': 0x97, '˜': 0x98, '™': 0x99, 'š': 0x9a, '›': 0x9b, 'œ': 0x9c, 'ž': 0x9e, 'Ÿ': 0x9f,
};

// A UTF-8 lead byte read as Latin-1/Windows-1252 followed by one or two continuation bytes.
const MOJIBAKE = /[\u00c2-\u00f4][\u0080-\u00bf€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ]{1,3}/g;

function byteOf(ch) {
  const c = ch.charCodeAt(0);
  if (c <= 0xff) return c;
  return CP1252[ch] ?? -1;
}

/** Undoes UTF-8 text that was decoded as Windows-1252 ("Â°" → "°", "âˆ…" → "∅"); other text is kept. */
export function fixMojibake(s) {
  return s.replace(MOJIBAKE, (m) => {
    const bytes = [...m].map(byteOf);
    if (bytes.some((b) => b < 0)) return m;
    const out = Buffer.from(bytes).toString('utf8');
    return out.includes('\ufffd') ? m : out;
  });
}

/** Collapses whitespace runs to one space and trims. */
export function squash(s) {
  return s.replace(/\s+/g, ' ').trim();
}

/** Removes the trailing note that cites the regulation's appendix ("(Lihat Peraturan Menteri …)"). */
export function stripNote(s) {
  return s.replace(/\s*\(\s*Lihat\b[\s\S]*$/i, '').trim();
}

/** Repairs the damaged concrete-strength symbol: "f3c"/"fc3" were printed as f’c / fc’. */
export function fixStrength(s) {
  return s.replace(/\bf3c\b/g, 'f’c').replace(/\bfc3(?=\s|$|\d)/g, 'fc’');
}

/** The cleaned description of an analysis, as printed but without the appendix note. */
export function cleanDescription(s) {
  return fixStrength(stripNote(squash(fixMojibake(s))));
}

/** The cleaned name of a component ("Tukang  Listrik  / Elektronik" → "Tukang Listrik / Elektronik"). */
export function cleanName(s) {
  return squash(fixMojibake(s).replace(/\*\)/g, ' '));
}

/** Identity key of a component name: the same material spelled differently gives the same key. */
export function nameKey(s) {
  return cleanName(s)
    .toLowerCase()
    .replace(/\s*([/,()\-–:;+x×.])\s*/g, '$1')
    .replace(/\s+/g, ' ');
}

/** Identity key of a unit ("M", "m'", "m" are one; "m³" is "m3"). */
export function unitKey(s) {
  return squash(s).toLowerCase().replace(/³/g, '3').replace(/²/g, '2').replace(/['’`]/g, '').replace(/\s+/g, '');
}
