// Corrections of the transcribed analyses that no general rule can make: analyses printed under
// another code's heading that get a code of their own, and single coefficients whose decimal
// position the source gives no way to recover. Each entry says why; `corrections.md` lists them.

// Analyses the transcription ran into the code before them: [code they were printed under,
// block number (1 = the second analysis under that code), their own code, their description].
// The codes continue the numbering of the group after its last printed analysis.
export const SPLIT_CODES = [
  ['2.2.1.1.1', 1, '2.2.1.1.10', '1 kg Penulangan slab untuk BjTP diameter ≥ 12 mm, cara Semi mekanis (untuk bangunan gedung)'],
  ['2.2.1.1.2', 1, '2.2.1.1.11', '1 kg Penulangan kolom, balok, ring balk, dan sloof untuk BjTP diameter < 12 mm, cara Manual (untuk bangunan gedung)'],
  ['2.2.1.1.3', 1, '2.2.1.1.12', '1 kg Penulangan kolom, balok, ring balk, sloof, dan shearwall untuk BjTP diameter ≥ 12 mm, cara Semi mekanis (untuk bangunan gedung)'],
  ['2.2.1.1.4', 1, '2.2.1.1.13', '1 kg Penulangan Wiremesh M6 untuk slab atau dinding atau Ferrocement secara manual (untuk Bangunan Gedung)'],
  ['2.2.1.1.4', 2, '2.2.1.1.14', '1 kg Penulangan Wiremesh M7 untuk slab atau dinding atau Ferrocement secara manual (untuk Bangunan Gedung)'],
  ['2.2.1.1.4', 3, '2.2.1.1.15', '1 kg Penulangan Wiremesh M8 untuk slab atau dinding atau Ferrocement secara manual (untuk Bangunan Gedung)'],
  ['2.2.1.1.4', 4, '2.2.1.1.16', '1 kg Penulangan Wiremesh M9 untuk slab atau dinding atau Ferrocement secara manual (untuk Bangunan Gedung)'],
  ['2.2.1.1.5', 1, '2.2.1.1.17', '1 kg Penulangan Wiremesh M6 untuk slab atau dinding atau Ferrocement secara semi mekanis (untuk Bangunan Gedung)'],
  ['2.2.1.1.5', 2, '2.2.1.1.18', '1 kg Penulangan Wiremesh M7 untuk slab atau dinding atau Ferrocement secara semi mekanis (untuk Bangunan Gedung)'],
  ['2.2.1.1.5', 3, '2.2.1.1.19', '1 kg Penulangan Wiremesh M8 untuk slab atau dinding atau Ferrocement secara semi mekanis (untuk Bangunan Gedung)'],
];

// Coefficients set by hand: [code, component name as printed, value after the general rules,
// value of the regulation, reason]. The converter fails when the value it finds differs from the
// third column, so a changed source or rule is noticed instead of silently overwritten.
export const COEF_FIXES = [
  ['1.1.1.2', 'Seng gelombang', 13.125, 1.3125, "lembar seng per m' pagar: 13 lembar per meter mustahil, pagar seng rangka baja 1.1.1.4 memakai 1,2"],
  ['1.1.1.3', 'Kawat duri', 204.457, 20.4457, "kawat duri per m' pagar tinggi 2 m: sekitar 10 jalur, bukan 100"],
  ['1.1.2.5', 'Agg Pokok', 10.594, 0.10594, 'agregat pokok macadam per m2 jalan: lapis ±8 cm padat, bukan 10 m3'],
  ['1.1.2.6', 'Pembersihan & Pengupasan (Buang Top Soil dan Segala Tanaman)', 10.476, 1.0476, 'm2 per m2: luas kerja + 4,76 %'],
  ['1.1.2.6', 'Penyiapan Badan Jalan (Pemadatan Fondasi Timbunan)', 10.476, 1.0476, 'm2 per m2: luas kerja + 4,76 %'],
  ['1.1.2.6', 'Sewa Lahan (Jika di luar Rumija, Luas lahan bisa lebih besar dari contoh)', 10.476, 1.0476, 'm2 per m2: luas kerja + 4,76 %'],
  ['1.1.2.7', 'Pembersihan & Pengupasan (Buang Top Soil dan Segala Tanaman)', 10.476, 1.0476, 'm2 per m2: luas kerja + 4,76 %'],
  ['1.1.2.7', 'Penyiapan Badan Jalan (Pemadatan Fondasi Timbunan)', 10.476, 1.0476, 'm2 per m2: luas kerja + 4,76 %'],
  ['1.1.2.7', 'Sewa Lahan (Jika di luar Rumija, Luas lahan bisa lebih besar dari contoh)', 10.476, 1.0476, 'm2 per m2: luas kerja + 4,76 %'],
  ['2.2.1.1.4', 'Cutter baja beton', 0.04, 0.0002, 'hari per kg tulangan: analisa semi mekanis sekelompok (2.2.1.1.2) memakai 0,0002'],
  ['2.2.1.1.4', 'Bender baja beton', 0.04, 0.0002, 'hari per kg tulangan: analisa semi mekanis sekelompok (2.2.1.1.2) memakai 0,0002'],
  ['2.2.1.1.12', 'Cutter baja beton', 0.04, 0.0002, 'hari per kg tulangan: analisa semi mekanis sekelompok (2.2.1.1.2) memakai 0,0002'],
  ['2.2.1.1.12', 'Bender baja beton', 0.04, 0.0002, 'hari per kg tulangan: analisa semi mekanis sekelompok (2.2.1.1.2) memakai 0,0002'],
  ['2.2.1.10.1', 'Kawat beton', 0.45, 0.045, "kawat 0,45 kg untuk 3 kg besi (15 %); balok praktis 2.2.1.10.2 memakai 0,05 kg untuk 3,6 kg"],
  ['7.1.2.2', "Kanstin uk 15x40x60 beton f'c 25 MPa", 16.667, 1.6667, "kanstin panjang 60 cm: 1,667 buah per m'"],
  ['7.1.2.4', "Kanstin uk 15x40x60 beton f'c 25 MPa", 16.333, 1.6333, "kanstin panjang 60 cm: 1,633 buah per m'"],
  ...[1, 2, 3, 4, 5, 6, 7, 8, 9, 10].map((n) => [`8.1.3.${n}`, /^Tutup U-Ditch /, 16.667, 1.6667, "tutup U-ditch panjang 60 cm: 1,667 buah per m'"]),
  ['7.2.2.2', 'Dowel diameter 25 mm (BjTP)', 387.836, 38.7836, 'dowel per m3 perkerasan: 388 kg baja per m3 beton tidak mungkin'],
  ['7.2.2.4', 'Dowel diameter 25 mm (BjTP)', 387.836, 38.7836, 'dowel per m3 perkerasan: 388 kg baja per m3 beton tidak mungkin'],
  ['1.6.10', 'Pekerja', 11.921, 1.1921, 'pekerja bongkar per m3: mandor 0,066 dan pekerja/mandor 10–20 di analisa bongkar sekelompok'],
  ['1.6.11', 'Pekerja', 10.729, 1.0729, 'pekerja bongkar per m3: mandor 0,06 dan pekerja/mandor 10–20 di analisa bongkar sekelompok'],
  ['10.1.1', 'Pekerja', 0.30959, 3.0959, 'cetakan panel: kepala tukang 0,1548 → tukang 1,5479, pekerja dua kali tukang seperti 10.1.3'],
  ['10.1.1', 'Tukang Besi/Besi Beton', 0.15479, 1.5479, 'cetakan panel: kepala tukang 0,1548 adalah sepersepuluh tukang'],
  ['10.1.2', 'Pekerja', 0.27275, 2.7275, 'cetakan panel: kepala tukang 0,1364 → tukang 1,3637, pekerja dua kali tukang seperti 10.1.3'],
  ['10.1.2', 'Tukang Besi/Besi Beton', 0.13637, 1.3637, 'cetakan panel: kepala tukang 0,1364 adalah sepersepuluh tukang'],
  ...[[7, 0.1419], [8, 0.1629], [9, 0.1839], [10, 0.2259], [11, 0.2679], [12, 0.3099]].map(([n, v]) => [`9.7.1.${n}`, 'Sewa Genset 5 KW', v,
    Number((v * 10).toFixed(4)), 'genset per sambungan naik 0,21 hari per ukuran (0,789; 0,999 di 10" dan 12"): deret berlanjut ×10']),
  ...[[4, 11.41], [5, 12.56], [6, 13.71]].map(([n, v]) => [`9.7.1.${n}`, 'Sewa Tripot/Tackel', v,
    Number((v / 10).toFixed(4)), 'tripot per sambungan naik 0,115 hari per ukuran (1,026 di 6", 1,601 di 16"): deret ini ×10 terlalu besar']),
  ...[['5.6.4.4', 'Tukang Pipa', 0.25098, 0.41913], ['5.6.4.5', 'Tukang Pipa', 0.33457, 0.55873], ['6.2.1.5', 'Tukang', 0.28646, 0.47839]]
    .flatMap(([k, trade, w, t]) => [
      [k, 'Pekerja', w, w * 10, 'semua tenaga salah baca: kepala tukang (sepersepuluh tukang) dan mandor (tukang/mandor 30 di analisa sekelompok) menunjuk koma satu angka lebih ke kanan'],
      [k, trade, t, t * 10, 'semua tenaga salah baca: kepala tukang (sepersepuluh tukang) dan mandor (tukang/mandor 30 di analisa sekelompok) menunjuk koma satu angka lebih ke kanan'],
    ]),
];
