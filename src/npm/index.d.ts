// vermada: the loan repayment calculator's engine for JavaScript.
// Amounts of money are whole cents in a bigint, or text as results are
// written ("599.56"); every text goes in as UTF-8.

/** "." or ",": how the entries' texts write their decimals. */
export type DecimalSeparator = '.' | ',';

/** The ten numbers of instalments a year the window offers; any other is refused. */
export type PeriodsPerYear = 1 | 2 | 3 | 4 | 6 | 12 | 24 | 26 | 52 | 365;

export declare const PERIODS_PER_YEAR: readonly PeriodsPerYear[];

/** An entry the window's messages move the focus to. */
export type Entry = 'principal' | 'rate' | 'term';

/** A question without an answer, a table refused, an amount that does not read. */
export declare class Refused extends Error {
  constructor(reason: string, messages?: string[]);
  readonly reason: string;
  /** The entry messages the window would show. */
  readonly messages: string[];
}

/** One press of Calculate Instalment. */
export interface Calculation {
  /** The instalment as the window shows it, or null where it shows none. */
  result: string | null;
  cents: bigint | null;
  /** The entry messages, in order; the error report is not one of them. */
  messages: string[];
  /** The entry each message moves the focus to. */
  focus: Entry[];
  /** "Floating point overflow." and the like: the entries after it were not read. */
  errorReport: string | null;
}

export interface Instalments {
  cents: BigInt64Array;
  /** 1 where the loan has a result, 0 where it has none or an argument is wrong. */
  hasResult: Uint8Array;
}

export interface PaymentTerm {
  payments: bigint;
  /** The last payment, what is owed then. */
  last: string;
  lastCents: bigint;
}

export interface Row {
  /** 1 for the first payment. */
  number: number;
  /** "YYYY-MM-DD" in a table with dates, else null. */
  date: string | null;
  payment: bigint;
  interest: bigint;
  principal: bigint;
  /** What is owed after the payment. */
  balance: bigint;
}

export interface Totals {
  rows: number;
  payment: bigint;
  interest: bigint;
  principal: bigint;
}

/** What paying the extra saves against the table without it. */
export interface Saving {
  rows: number;
  payment: bigint;
  interest: bigint;
}

export type TableFormat = 'text' | 'csv' | 'csv-decimal-comma';

export interface Table {
  rows: Row[];
  hasDates: boolean;
  totals: Totals;
  saving: Saving | null;
  /** The table as vermada-calc writes it. */
  text(format?: TableFormat): string;
}

/** An amount as text ("599.56", "700", "0,5" with ",") or whole cents. */
export type Amount = string | bigint;

export interface Vermada {
  /** The engine's version, "1.0.0". */
  readonly version: string;
  calculate(principal: string, rate: string, term: string, periodsPerYear: number,
    separator?: DecimalSeparator): string | null;
  calculateRun(principal: string, rate: string, term: string, periodsPerYear: number,
    separator?: DecimalSeparator): Calculation;
  instalment(principal: number, ratePercent: number, termYears: number, periodsPerYear: number): bigint | null;
  instalments(principal: ArrayLike<number> | number, ratePercent: ArrayLike<number> | number,
    termYears: ArrayLike<number> | number, periodsPerYear: ArrayLike<number> | number): Instalments;
  readNumber(text: string, separator?: DecimalSeparator): number | null;
  parseAmount(text: string, separator?: DecimalSeparator): bigint | null;
  formatAmount(cents: bigint): string;
  /** The largest whole principal, in units, whose instalment is at most `instalment`. */
  solvePrincipal(instalment: Amount, rate: string, term: string, periodsPerYear: number,
    separator?: DecimalSeparator): bigint;
  /** The rate in percent, with the separator, whose instalment is exactly `instalment`. */
  solveRate(instalment: Amount, principal: string, term: string, periodsPerYear: number,
    separator?: DecimalSeparator): string;
  solveTerm(instalment: Amount, principal: string, rate: string, periodsPerYear: number,
    separator?: DecimalSeparator): PaymentTerm;
  table(principal: string, rate: string, term: string, periodsPerYear: number,
    separator?: DecimalSeparator, options?: { extra?: Amount; firstPayment?: string }): Table;
  tableAtPayment(payment: Amount, principal: string, rate: string, periodsPerYear: number,
    separator?: DecimalSeparator, options?: { firstPayment?: string }): Table;
}

/** The engine, compiled and ready. */
export declare function createVermada(): Promise<Vermada>;
export default createVermada;
