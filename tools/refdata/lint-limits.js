// The reviewed limits of the reference-data lint (`lint.js`) and the flags accepted after review.
// Change a limit only with the reason beside it; add an accepted flag only with the reason it is right.

export const LIMITS = {
  // A tradesman's ratio to the labourer (or foreman) of the same analysis may stand this far from
  // the median ratio of the sibling analyses (at least `minSiblings` of them) before it is flagged.
  crewRatio: 8,
  minSiblings: 4,
  // A material's coefficient may stand this far from its median over the sibling analyses that
  // hold it (at least `minSiblings`, most of them within `steady` of that median).
  materialSpread: 20,
  steady: 2,
  // Sizes of one price family that count as clearly different: a price that does not rise across
  // such sizes is flagged (a ½" pipe priced like a 2" one).
  sizeStep: 2,
};

// Unit price at index 100 (Σ coefficient × reference price, before overhead) of common building
// works: [name, description pattern, unit, lowest, highest]. Ranges of 2024–2025 prices for
// Surabaya-level costs, wide enough for the variants each pattern takes in.
export const BANDS = [
  ['beton struktural per m3', /^1 m3 beton mutu sedang f'c/i, 'm3', 900000, 2000000],
  ['lantai kerja per m3', /^1 m3 beton mutu rendah f'c/i, 'm3', 700000, 1600000],
  ['beton ready mix per m3', /^pengecoran 1 m3 beton ready mix/i, 'm3', 900000, 2200000],
  ['pasangan bata merah per m2', /^pemasangan 1 m2 dinding bata merah/i, 'm2', 80000, 350000],
  ['pembesian per kg', /^1 kg penulangan/i, 'kg', 12000, 30000],
  ['galian tanah per m3', /^penggalian 1 m3 tanah biasa(?!.*(tambah|penambahan))/i, 'm3', 30000, 250000],
  ['urukan per m3', /^1 m3 urukan/i, 'm3', 20000, 400000],
  ['plesteran per m2', /^pemasangan 1 m2 plesteran/i, 'm2', 25000, 150000],
  ['acian per m2', /^pemasangan 1 m2 acian/i, 'm2', 15000, 100000],
  ['bekisting per m2', /^pemasangan 1 m2 bekisting/i, 'm2', 80000, 700000],
  ['fondasi batu per m3', /^pemasangan 1 m3 pondasi batu/i, 'm3', 500000, 1600000],
  ['lantai keramik per m2', /^pemasangan 1 m2 lantai keramik/i, 'm2', 80000, 400000],
  ['dinding keramik per m2', /^pemasangan 1 m2 dinding keramik/i, 'm2', 80000, 400000],
  ['pengecatan tembok per m2', /^pengecatan 1 m2 tembok/i, 'm2', 15000, 120000],
  ['penutup atap genteng per m2', /^pemasangan 1 m2 atap genteng/i, 'm2', 60000, 400000],
  ['rangka atap baja ringan per m2', /^pemasangan 1 m2 atap pelana rangka atap baja ringan/i, 'm2', 120000, 500000],
  ['plafon gypsum per m2', /^pemasangan 1 m2 langit-langit \(plafon\) papan gypsum/i, 'm2', 40000, 250000],
  ['kusen kayu per m', /^pembuatan dan pemasangan 1 m' kusen/i, "m'", 80000, 600000],
  ['pipa PVC per m', /^pemasangan 1 m pipa pvc aw, dn\. (1\/2|3\/4|1|2|3|4)"/i, 'm', 10000, 250000],
  ['pagar sementara per m', /^pembuatan 1 m' pagar sementara/i, "m'", 100000, 1000000],
];

// Flags accepted after review: [check, key, reason].
const PRINTED = 'tertulis begitu di sumber tanpa tanda salah baca; tidak ada pembacaan koma yang masuk akal';
export const ACCEPTED = [
  ['tenaga', '3.8.12 Tukang Cat/Pelitur/Pekerja', `${PRINTED}: pelaburan kapur dikerjakan pekerja`],
  ['tenaga', '3.8.16 Tukang Cat/Pelitur/Pekerja', `${PRINTED}: menie besi dikerjakan tukang cat`],
  ['tenaga', '3.11.4.3 Tukang Kayu/Pekerja', `${PRINTED}: kunci tanam dipasang tukang kayu`],
  ['tenaga', '3.11.4.4 Tukang Kayu/Pekerja', `${PRINTED}: kunci tanam dipasang tukang kayu`],
  ['tenaga', '3.11.4.20 Tukang/Pekerja', `${PRINTED}: grendel dipasang tukang, seperti engsel 3.11.4.5`],
  ['tenaga', '4.1.7.4 Tukang tanam/Pekerja', `${PRINTED}: metode taplok padat pekerja`],
  ['tenaga', '4.1.7.4 Tukang tanam/Mandor', `${PRINTED}: metode taplok padat pekerja`],
  ['tenaga', '4.1.7.10 Tukang tanam/Pekerja', `${PRINTED}: metode taplok padat pekerja`],
  ['tenaga', '4.1.7.10 Tukang tanam/Mandor', `${PRINTED}: metode taplok padat pekerja`],
  ['ukuran', 'Paku Sekrup 3,5” / Paku Sekrup 75mm', '3,5 inci (89 mm) dan 75 mm hampir sama panjang; satu harga per buah'],
  ['bahan', '2.7.4 Pasir pasang', 'adukan siar per m2 permukaan, sedangkan analisa sekelompok menghitung adukan per m3 pasangan'],
];
