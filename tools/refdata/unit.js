// The unit of an analysis, read from its description ("Pemasangan 1 m2 …", "1 kg Penulangan …").

const WORDS = {
  m2: 'm2', 'm²': 'm2', m3: 'm3', 'm³': 'm3', "m'": "m'", 'm’': "m'", m: 'm', kg: 'kg', buah: 'buah',
  titik: 'titik', unit: 'Unit', set: 'set', ls: 'ls', hari: 'hari', tunggul: 'tunggul', kali: 'kali',
  batang: 'batang', ton: 'ton', ha: 'ha', lembar: 'lembar', pohon: 'pohon',
};
const UNIT = "m²|m³|m2|m3|m['’]|m|kg|buah|titik|unit|set|ls|hari|tunggul|kali|batang|ton|ha|lembar|pohon";
const ONE = new RegExp(`(^|[\\s(])1\\s?(${UNIT})(?![\\p{L}\\d])`, 'iu');
const PER = new RegExp(`\\bper[- ]?(${UNIT})(?![\\p{L}\\d])`, 'iu');
const SATUAN = /satuan pekerjaan\s*:\s*(\p{L}+)/iu;

// Things measured by length: a "1 m3" in front of them is a misread "1 m'".
const LINEAR = /\b(kabel|talang|nok|bubung|plint|list|pagar|waterstop|kusen|skoning|shalimar|pengelasan|step nosing|lisplank|pipa|railing|saluran|kanstin|buis|bouwplank|reng|jurai)\b/i;

function norm(word) {
  return WORDS[word.toLowerCase()] ?? word;
}

/**
 * Reads the unit of an analysis from its description. Returns {unit, text, fixed}: `text` is the
 * description with a misread "1 m3" in front of a length-measured item replaced by "1 m'", `fixed`
 * tells whether that happened. `unit` is empty when the description names none.
 */
export function unitOf(description) {
  const one = ONE.exec(description);
  const per = PER.exec(description);
  let m = one;
  let at = one ? one.index + one[1].length : -1;
  if (per && (!one || per.index < at)) { m = per; at = per.index; }
  if (!m) {
    const s = SATUAN.exec(description);
    return { unit: s ? norm(s[1]) : '', text: description, fixed: false };
  }
  const word = m === one ? one[2] : per[1];
  let unit = norm(word);
  if (unit === 'm3' && m === one) {
    const after = description.slice(at, at + 60);
    if (LINEAR.test(after)) {
      const start = at + after.indexOf(word);
      const text = description.slice(0, start) + "m'" + description.slice(start + word.length);
      return { unit: "m'", text, fixed: true };
    }
  }
  return { unit, text: description, fixed: false };
}

/** Whether a component unit "m3" on a length-measured material is a misread "m'". */
export function isLinearMaterial(name) {
  return /\b(pipa|hollow|profil|kabel|list|lisplank|conduit|selimar|shalimar|talang|waterstop|siku|kanstin|rel|nok)\b/i.test(name);
}
