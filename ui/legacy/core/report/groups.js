// Material groups of the requirement lists: each material falls into one group by its name.

/** Groups in display order: name and the pattern tested on the lower-cased material name. */
export const MGR = [
  ['Semen, agregat, dan air', /semen|pasir|kerikil|koral|split|batu pecah|agregat|sirtu|batu belah|batu kali|batu kosong|tanah|^air$|kapur|fly ?ash|beton ready|ready mix|mortar|bentonite|[fp]ondasi|pasangan batu|beton lantai kerja/],
  ['Besi, baja, dan logam', /^tulangan|besi|baja tulangan|bjtp|bjts|wiremesh|kawat|baja|hollow|pelat baja|plat baja|profil|angkur|strip|seng|aluminium foil|pipa besi|stainless/],
  ['Kayu dan bekisting', /^bekisting|kayu|kaso|papan|balok|reng 2|reng 3|plywood|multiplek|triplek|phenol|dolken|bambu|minyak bekisting|block board|veneer|formika/],
  ['Paku, sekrup, dan pengikat', /paku|sekrup|screw|baut|mur|dynabolt|dinabolt|fischer|fisher|rivet|klem|lem|sealant|seal tape|sealtape|kawat las/],
  ['Bata, dinding, dan plafon', /bata|batako|roster|glass block|gypsum|kalsi|grc|plafon|plafond|list |rockwool|compound/],
  ['Keramik, granit, dan lantai', /keramik|granit|homogen|ubin|teraso|marmer|plint|parquet|vynil|vinyl|karpet|nat|semen warna/],
  ['Atap dan talang', /genteng|nok|bubung|atap|talang|lisplank|spandek|asbes|baja ringan|\broof|truss|reng.*baja|kaso baja/],
  ['Kusen, pintu, jendela, dan kaca', /rangka aluminium|profil aluminium|kusen|pintu|jendela|kaca|engsel|kunci|grendel|handle|door|jalusi|rolling|nako|uPVC/i],
  ['Cat dan bahan finishing', /cat |^cat|plamur|plamuur|dempul|pelitur|politur|vernis|teak|thinner|pengencer|ampelas|kuas|wood ?filler|woodstain|melamic|sanding|meni|waterproof|residu/],
  ['Sanitasi dan plumbing', /pipa|kloset|closet|wastafel|kran|floor drain|toren|tangki|shower|bak |urinoir|ijuk|buis|tutup beton|flexible hose|fexible hose|stop keran|valve|katup|sok|tee|knee|water ?drain/],
  ['Mekanikal dan elektrikal', /kabel|nym|\bnya\b|conduit|mcb|lampu|saklar|stop kontak|t dus|socket|lasdop|elbow|isolasi|fitting|kwh|panel listrik|grounding|arde|mcb box/],
  ['Lain-lain', null],
];

/**
 * The order in which the patterns are tried: the specific groups before the general ones, so
 * that a fibre-cement fascia board lands under the roof, not among the cements.
 */
export const MPRI = [
  'Kusen, pintu, jendela, dan kaca',
  'Atap dan talang',
  'Cat dan bahan finishing',
  'Sanitasi dan plumbing',
  'Mekanikal dan elektrikal',
  'Keramik, granit, dan lantai',
  'Bata, dinding, dan plafon',
  'Paku, sekrup, dan pengikat',
  'Kayu dan bekisting',
  'Besi, baja, dan logam',
  'Semen, agregat, dan air',
];

const PATTERN = new Map(MGR);

/** The group of a material name. */
export function matGroup(name) {
  const s = String(name ?? '').toLowerCase();
  for (const g of MPRI) if (PATTERN.get(g).test(s)) return g;
  return 'Lain-lain';
}

/**
 * Material lines [code, entry, quantity] grouped in display order, empty groups left out; the
 * lines keep their order inside a group. The name is the entry's name, else the code.
 */
export function groupMat(list) {
  const by = new Map(MGR.map(([g]) => [g, []]));
  for (const item of list) by.get(matGroup(item[1]?.n ?? item[0])).push(item);
  return [...by].filter(([, items]) => items.length);
}
