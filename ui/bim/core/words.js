// The word lists and category tables of element classification, in one place so that they can be
// reviewed without reading the rules. Every list is matched without regard to letter case.
//
// Notation of a match word:  "beton"  anywhere in the text;  "[cor]"  as a whole word;
// "[wc"  at the start of a word;  "rc]"  at the end of a word. Word boundaries are characters other
// than letters, digits and "_", or the ends of the text.

/** Material classes. */
export const MATERIAL = {
  concrete: ['beton', 'concrete', 'stahlbeton', 'cement', 'semen', '[cor]', 'rc]'],
  stone: ['batu', 'stone', 'naturstein', 'bruchstein', 'masonry stone'],
  steel: ['baja', 'steel', 'stahl', '[wf]', 'wide flange', 'hollow'],
  masonry: ['masonry', 'block', 'bata', 'brick', 'leichtbeton', 'hebel', 'celcon', 'batako', 'mauerwerk', 'cmu]', 'ziegel'],
  timber: ['kayu', 'wood', 'holz', 'timber', 'lumber'],
  finish: ['tile', 'keramik', 'ceramic', 'granit', 'marmer', 'marble', 'finish', 'flooring', 'parket', 'parquet', 'vinyl', 'fliese'],
};

/** Words of the first category, by the rule that uses them. */
export const FIRST = {
  concreteWall: ['dinding beton', 'shear wall', 'shearwall'],
  roof: ['[atap]', '[roof', 'genteng', 'spandek', 'zincalume'],
  roofTile: ['genteng'],
  finishFloor: ['finish floor', 'lantai keramik'],
  sloof: ['sloof', 'tie beam', 'tiebeam', 'grade beam', 'gradebeam'],
  ringBeam: ['ringbal', 'ring bal', 'ring beam', 'ringbeam', 'ringbalk'],
  lintel: ['latei', 'lintel'],
  practical: ['praktis'],
  pileCap: ['pile cap', 'pilecap', 'poer'],
  stoneFooting: ['batu kali', 'batu belah'],
  toilet: ['toilet', '[wc', 'closet', 'clost', 'kloset', 'squat'],
  squat: ['jongkok', 'squat', 'pan]'],
  basin: ['basin', 'wastafel', 'lavatory', 'washbasin'],
  sink: ['[sink', 'bak cuci', 'kitchen'],
  drain: ['drain'],
  light: ['light', 'lamp', 'lampu', 'luminaire'],
  outlet: ['outlet', 'socket', 'receptacle', 'stop kontak', 'stopkontak'],
  switch: ['switch', 'saklar'],
};

/** Categories that follow from the IFC class alone. */
export const BY_CLASS = {
  IfcPile: 'Tiang pancang / bored pile',
  IfcRamp: 'Ramp', IfcRampFlight: 'Ramp',
  IfcRoof: 'Atap',
  IfcDoor: 'Pintu', IfcWindow: 'Jendela', IfcRailing: 'Railing',
  IfcPlate: 'Plat (plate)',
  IfcCurtainWall: 'Dinding tirai',
  IfcReinforcingBar: 'Tulangan', IfcReinforcingMesh: 'Wiremesh',
  IfcBuildingElementProxy: 'Elemen lain',
  IfcFurnishingElement: 'Perabot', IfcFurniture: 'Perabot',
  IfcSpace: 'Ruang',
  IfcLightFixture: 'Titik lampu', IfcOutlet: 'Stop kontak', IfcSwitchingDevice: 'Saklar', IfcWasteTerminal: 'Floor drain',
  IfcCableCarrierSegment: 'Kabel / conduit', IfcCableSegment: 'Kabel / conduit',
  IfcCableCarrierFitting: 'Kabel / conduit', IfcCableFitting: 'Kabel / conduit',
  IfcElectricDistributionBoard: 'Panel listrik',
  IfcFlowSegment: 'Pipa / saluran', IfcPipeSegment: 'Pipa / saluran', IfcDuctSegment: 'Pipa / saluran',
};

/** Coverings by predefined type. */
export const COVERING = { ROOFING: 'Atap', CEILING: 'Plafon', FLOORING: 'Penutup lantai', CLADDING: 'Pelapis dinding' };

/** Words of the refinement pass, by step. */
export const REFINE = {
  septic: ['septik', 'septick', 'septic', 'resapan', 'bak kontrol'],
  water: ['bak air', 'bak mandi', 'bak penampung'],
  fence: ['pagar', '[fence'],
  landscape: ['toposolid', 'topograf', '[rpc]', 'shrub', 'tree', 'pohon', 'tanaman', 'grass', 'rumput', 'planting'],
  wetRoom: ['[km]', '[wc]', 'kamar mandi', 'toilet', 'bathroom', 'lavatory', '[toil'],
  outdoorRoom: ['teras', 'carport', 'garasi', 'garage', 'balkon', 'balcony', 'jemur', 'selasar', 'terrace', 'porch'],
  foundation: ['pondasi', 'fondasi', 'foundation', 'footing', 'foot plat', 'footplat', 'pile cap', 'pilecap', 'poer'],
  wallFoundation: ['pondasi', 'fondasi'],
  pad: ['tapak', 'telapak', 'foot plat', 'footplat', 'pile cap', 'pilecap', 'poer', 'setempat', 'cakar'],
  pileCap: ['pile cap', 'pilecap', 'poer'],
  padWord: ['tapak'],
  laid: ['bata', 'batu', 'kali', 'belah', 'brick', 'stone', 'pasangan', 'masonry'],
  drain: ['saluran', 'drainase', 'selokan', '[got]', 'culvert', 'u-ditch', 'uditch'],
  sloof: ['sloof', 'tie beam', 'tiebeam', 'grade beam', 'gradebeam'],
  wallTile: ['keramik', 'ceramic', '[tile', 'granit'],
  interior: ['interior', '[dalam]', 'partisi', 'partition', 'sekat'],
  exterior: ['eksterior', 'exterior', '[luar]', 'fasad', 'facade', 'pagar', 'teras'],
  deck: ['bondek', 'floor deck', 'floordeck', 'steel deck', 'steeldeck', 'smartdek'],
  table: ['meja', 'dudukan', 'counter', 'table', 'top dapur'],
  roofSlab: ['[dak]', '[dag]', 'pelat atap', 'plat atap', 'roof'],
  vent: ['roster', 'lubang angin', 'louver', 'loster', 'bovenlicht beton'],
  metalRoof: ['seng', 'zinc', 'galvalum', 'zincalume', 'spandek', 'metal'],
  zinc: ['seng'],
  wetDoor: ['[km]', 'wc', 'kamar mandi', 'toilet'],
  fascia: ['lisplank', 'fascia', 'listplank'],
  truss: ['kuda kuda', 'kuda-kuda', 'kudakuda', 'truss', 'rangka atap', 'reng', 'usuk', 'kaso'],
  railing: ['railing', 'reling', 'handrail', 'balustrade'],
  column: ['kolom'],
  practical: ['praktis'],
  furniture: ['kitchen', 'hob', 'kompor', 'lemari', 'cabinet', 'furniture', 'perabot', 'kasur', 'sofa'],
  slabWord: ['pelat', 'plat]', 'slab', 'bondek', 'dak'],
  wetFloor: ['[km]', 'wc', 'kamar mandi', 'toilet', 'toile'],
  terraceFloor: ['teras', 'selasar', 'carport', 'garasi'],
};

/** Zones of site structures, first match wins. */
export const ZONES = [['septic', 'Septic tank'], ['water', 'Bak air'], ['fence', 'Pagar']];

/** Categories from the bottom of the building to the top: the work order. */
export const KAT_ORDER = [
  'Pembersihan lahan', 'Bouwplank', 'Galian tanah pondasi', 'Urugan pasir bawah pondasi', 'Urugan kembali',
  'Tiang pancang / bored pile', 'Pile cap', 'Pondasi telapak', 'Pondasi menerus', 'Pondasi pasangan',
  'Pondasi batu kali', 'Pelat dasar', 'Sloof', 'Kolom', 'Kolom baja', 'Kolom praktis', 'Balok', 'Balok baja',
  'Ring balok', 'Balok latei', 'Pelat lantai', 'Pelat atap (dak beton)', 'Tangga', 'Bordes tangga', 'Ramp',
  'Railing', 'Dinding beton', 'Tulangan', 'Wiremesh', 'Rangka baja', 'Dinding', 'Pelapis dinding', 'Pelapis',
  'Dinding tirai', 'Pintu', 'Pintu km/wc', 'Jendela', 'Rangka / member', 'Atap', 'Atap seng', 'Atap metal',
  'Plafon', 'Ruang', 'Lantai dasar', 'Lantai dasar teras', 'Lantai dasar km/wc', 'Penutup lantai',
  'Keramik dinding', 'Lantai kayu', 'Meja beton', 'Kloset duduk', 'Kloset jongkok', 'Wastafel',
  'Bak cuci piring', 'Floor drain', 'Sanitair / terminal', 'Pipa / saluran', 'Titik lampu', 'Stop kontak',
  'Saklar', 'Kabel / conduit', 'Panel listrik', 'Ruang KM/WC', 'Ruang luar',
];

/** The choices of the category selector, in their order. */
export const CHOICES = [
  'Tiang pancang / bored pile', 'Pile cap', 'Pondasi telapak', 'Pondasi menerus', 'Pondasi pasangan',
  'Pondasi batu kali', 'Pelat dasar', 'Sloof', 'Kolom', 'Kolom baja', 'Kolom praktis', 'Balok', 'Balok baja',
  'Ring balok', 'Balok latei', 'Pelat lantai', 'Pelat atap (dak beton)', 'Tangga', 'Bordes tangga', 'Railing',
  'Dinding beton', 'Tulangan', 'Rangka baja', 'Dinding', 'Pintu', 'Pintu km/wc', 'Jendela', 'Atap', 'Atap seng',
  'Atap metal', 'Plafon', 'Ruang', 'Lantai dasar', 'Lantai dasar teras', 'Lantai dasar km/wc', 'Penutup lantai',
  'Keramik dinding', 'Lantai kayu', 'Meja beton', 'Kloset duduk', 'Kloset jongkok', 'Wastafel',
  'Bak cuci piring', 'Floor drain', 'Titik lampu', 'Stop kontak', 'Saklar', 'Kabel / conduit', 'Panel listrik',
  'Ruang KM/WC', 'Ruang luar', 'Roster', 'Lisplank', 'Saluran', 'Elemen lain',
];

/** The category of elements the user chose not to count. */
export const IGNORED = 'Diabaikan';

/** Known categories without a recipe of their own: not uncategorised. */
export const KNOWN_NO_RECIPE = ['Rangka atap (termasuk di atap)', 'Perabot', 'Lansekap', 'Tulangan', IGNORED];

/**
 * Names of base quantities, per list: patterns tried in order, each a group of alternatives.
 * "=Name" the whole name, "^Name" the beginning, "~name" anywhere; letter case does not matter.
 */
export const QTO_NAMES = {
  volume: [['=NetVolume'], ['=Netto-Volumen', '=NettoVolumen'], ['=GrossVolume'], ['^Brutto-Volumen', '^BruttoVolumen'],
    ['=Volume', '=Volumen'], ['~volume', '~volumen']],
  wallArea: [['=NetSideArea'], ['=GrossSideArea'], ['=Fläche der Wand']],
  flatArea: [['=NetArea'], ['=GrossArea'], ['=NetFootprintArea'], ['=GrossFootprintArea'], ['=Area', '=Fläche']],
  openingArea: [['=Area'], ['=Fläche'], ['=NetArea'], ['=GrossArea']],
  length: [['=Length'], ['^Länge'], ['=NetLength'], ['=GrossLength']],
  weight: [['=NetWeight'], ['=GrossWeight'], ['=Weight'], ['~gewicht', '~weight']],
  roomFloor: [['=NetFloorArea'], ['=GrossFloorArea'], ['=NetArea'], ['=GrossArea'], ['=Area', '=Fläche']],
  roomCeiling: [['=NetCeilingArea'], ['=NetFloorArea'], ['=GrossFloorArea'], ['=NetArea'], ['=GrossArea']],
  roomPerimeter: [['=NetPerimeter'], ['=GrossPerimeter'], ['=Perimeter'], ['~umfang']],
  /** The length a bar's section is measured along. */
  barLength: [['=Length', '=Länge']],
};

/** Material words of the volume-by-material kinds. */
export const VM_WORDS = {
  vm_mas: ['bata', 'batu', 'brick', 'stone', 'masonry', 'pasangan', 'mauerwerk', 'block'],
  vm_con: ['beton', 'concrete', 'concreto', '[cor]', 'cast'],
  vm_sand: ['pasir', 'sand', 'sirtu'],
};
