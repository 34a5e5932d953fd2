CREATE OR ALTER PROCEDURE PREPROCESSA_MVGERAL (
    PCODEMPRESA VARCHAR(2),
    PCODPROD VARCHAR(6),
    PCODGRADE VARCHAR(4),
    PDT_MOVIMENTO TIMESTAMP,
    PSEQUENCIA INTEGER,
    POPERACAO VARCHAR(1),
    PDESLOCA INTEGER = 0)
AS
DECLARE VARIABLE DIA DATE;
DECLARE VARIABLE AMANHA DATE;
DECLARE VARIABLE APOSMEIANOITE TIMESTAMP;
DECLARE VARIABLE FIMDIA TIMESTAMP;
DECLARE VARIABLE FIMONTEM TIMESTAMP;
DECLARE VARIABLE ESTOQUE DOUBLE PRECISION = 0;
DECLARE VARIABLE MEDIO DOUBLE PRECISION = 0;
DECLARE VARIABLE NOVOMEDIO DOUBLE PRECISION;
DECLARE VARIABLE A_ESTOQ DOUBLE PRECISION;
DECLARE VARIABLE A_QTD DOUBLE PRECISION;
DECLARE VARIABLE A_TIPO VARCHAR(2);
DECLARE VARIABLE A_MEDIO DOUBLE PRECISION;
DECLARE VARIABLE M_DATA TIMESTAMP;
DECLARE VARIABLE M_TIPOMOV VARCHAR(2);
DECLARE VARIABLE M_QTD DOUBLE PRECISION;
DECLARE VARIABLE M_CUSTO DOUBLE PRECISION;
DECLARE VARIABLE M_ESTOQANT DOUBLE PRECISION;
DECLARE VARIABLE M_MEDANT DOUBLE PRECISION;
DECLARE VARIABLE M_MEDIO DOUBLE PRECISION;
DECLARE VARIABLE M_SEQ INTEGER;
DECLARE VARIABLE DIAWALK TIMESTAMP;
DECLARE VARIABLE NOVASEQ INTEGER;
BEGIN
  /* Re-walks one product, grade and branch from one place of the ledger on
     (the movement of that day with that order, and everything after it):
     stock and average cost before each movement and the average after it.
     It starts from the movement just before that place, so the rows before
     it are never read, and it rewrites only the rows whose values change.
     Last, the average after the last movement goes to COMPPROD. The order
     within each day (SEQUENCIA) is kept by the triggers; a removal passes
     PDESLOCA -1 so that the rows after it on its day close the gap in the
     same write as their balances (one write per row instead of two). Each
     row is rewritten at the walk's cursor, with no second look-up.
     Every figure is computed row by row in ledger order, and so ends to the
     last bit as a walk of the whole ledger leaves it: a shortcut that adds
     up a day's movements in one sum, or shifts the stock of a stretch of
     rows by one amount, rounds otherwise when the quantities are not exact
     in binary (litres, kilos), and costs as much here (writing the rows is
     what costs, not reading them). */
  IF (PCODEMPRESA IS NULL OR PCODPROD IS NULL OR PDT_MOVIMENTO IS NULL) THEN
    EXIT;
  IF (PCODGRADE IS NULL OR PCODGRADE = '') THEN
    PCODGRADE = '0000';
  PSEQUENCIA = COALESCE(PSEQUENCIA, 1);
  PDESLOCA = COALESCE(PDESLOCA, 0);
  DIA = CAST(PDT_MOVIMENTO AS DATE);
  AMANHA = DATEADD(1 DAY TO DIA);
  /* Inclusive bounds for the look-ups backwards on the descending index: a
     strict one ("before the day") makes the engine step over every row of
     the bound's day one by one before the first row it wants, thousands on
     a busy day. A timestamp's last tick is 23:59:59.9999. */
  APOSMEIANOITE = CAST(CAST(DIA AS VARCHAR(10)) || ' 00:00:00.0001' AS TIMESTAMP);
  FIMDIA = CAST(CAST(DIA AS VARCHAR(10)) || ' 23:59:59.9999' AS TIMESTAMP);
  IF (DIA > DATE '0001-01-01') THEN
    FIMONTEM = CAST(CAST(DATEADD(-1 DAY TO DIA) AS VARCHAR(10)) || ' 23:59:59.9999' AS TIMESTAMP);

  /* The movement just before the place: earlier on the same day (a row
     with a time of day comes after those at midnight), or else the last one
     of an earlier day. */
  A_TIPO = NULL;
  SELECT FIRST 1 M.ESTOQANT, M.QUANTIDADE, M.TIPOMOV, M.PRECOMEDIO
    FROM MVGERAL M
   WHERE M.CODEMPRESA = :PCODEMPRESA AND M.CODPROD = :PCODPROD AND M.CODGRADE = :PCODGRADE
     AND M.DT_MOVIMENTO >= :APOSMEIANOITE AND M.DT_MOVIMENTO <= :FIMDIA AND M.SEQUENCIA < :PSEQUENCIA
   PLAN (M ORDER MVGERAL_IDX3)
   ORDER BY M.CODEMPRESA DESC, M.CODPROD DESC, M.CODGRADE DESC, M.DT_MOVIMENTO DESC, M.SEQUENCIA DESC
    INTO :A_ESTOQ, :A_QTD, :A_TIPO, :A_MEDIO;
  IF (A_TIPO IS NULL) THEN
    SELECT FIRST 1 M.ESTOQANT, M.QUANTIDADE, M.TIPOMOV, M.PRECOMEDIO
      FROM MVGERAL M
     WHERE M.CODEMPRESA = :PCODEMPRESA AND M.CODPROD = :PCODPROD AND M.CODGRADE = :PCODGRADE
       AND M.DT_MOVIMENTO = :DIA AND M.SEQUENCIA < :PSEQUENCIA
     PLAN (M ORDER MVGERAL_IDX3)
     ORDER BY M.CODEMPRESA DESC, M.CODPROD DESC, M.CODGRADE DESC, M.DT_MOVIMENTO DESC, M.SEQUENCIA DESC
      INTO :A_ESTOQ, :A_QTD, :A_TIPO, :A_MEDIO;
  IF (A_TIPO IS NULL) THEN
    SELECT FIRST 1 M.ESTOQANT, M.QUANTIDADE, M.TIPOMOV, M.PRECOMEDIO
      FROM MVGERAL M
     WHERE M.CODEMPRESA = :PCODEMPRESA AND M.CODPROD = :PCODPROD AND M.CODGRADE = :PCODGRADE
       AND M.DT_MOVIMENTO <= :FIMONTEM
     PLAN (M ORDER MVGERAL_IDX3)
     ORDER BY M.CODEMPRESA DESC, M.CODPROD DESC, M.CODGRADE DESC, M.DT_MOVIMENTO DESC, M.SEQUENCIA DESC
      INTO :A_ESTOQ, :A_QTD, :A_TIPO, :A_MEDIO;
  IF (A_TIPO IS NOT NULL) THEN
  BEGIN
    IF (A_TIPO > '50') THEN
      ESTOQUE = COALESCE(A_ESTOQ, 0) - COALESCE(A_QTD, 0);
    ELSE
      ESTOQUE = COALESCE(A_ESTOQ, 0) + COALESCE(A_QTD, 0);
    MEDIO = COALESCE(A_MEDIO, 0);
  END

  /* Walked in ledger order. Each row's order within its day is counted
     again as the walk goes (from PSEQUENCIA on the first day, from 1 on the
     others): the same numbers where the order has no gap, and a gap left by
     a removal whose walk was put off is closed in the same write. */
  DIAWALK = NULL;
  NOVASEQ = 0;
  /* Walked in ledger order. A row moved to an earlier order (SEQUENCIA - 1)
     is not met again: the rows are chosen before they are written (the
     plan sorts them; "+ 0" keeps the sort), and along MVGERAL_IDX1 it would
     fall behind the walk. The rows come from the product's own index: on
     the date index alone the walk would read every product's movements
     from its first day on (a month back, every row of the branch). */
  FOR SELECT M.DT_MOVIMENTO, M.SEQUENCIA, M.TIPOMOV, M.QUANTIDADE, M.PRECOCUSTO,
             M.ESTOQANT, M.PRECMEDANT, M.PRECOMEDIO
        FROM MVGERAL M
       WHERE M.CODEMPRESA = :PCODEMPRESA AND M.CODPROD = :PCODPROD AND M.CODGRADE = :PCODGRADE
         AND M.DT_MOVIMENTO >= :DIA AND (M.DT_MOVIMENTO >= :AMANHA OR M.SEQUENCIA >= :PSEQUENCIA)
       PLAN SORT (M INDEX (MVGERAL_IDX1))
       ORDER BY M.DT_MOVIMENTO, M.SEQUENCIA + 0
        INTO :M_DATA, :M_SEQ, :M_TIPOMOV, :M_QTD, :M_CUSTO, :M_ESTOQANT, :M_MEDANT, :M_MEDIO
        AS CURSOR LINHA
  DO
  BEGIN
    M_QTD = COALESCE(M_QTD, 0);
    IF (M_DATA IS DISTINCT FROM DIAWALK) THEN
    BEGIN
      DIAWALK = M_DATA;
      NOVASEQ = IIF(M_DATA < AMANHA, PSEQUENCIA, 1);
    END
    ELSE
      NOVASEQ = NOVASEQ + 1;
    /* Only an entry that brings a cost moves the average (the function's
       own rule); the others keep it without a call. */
    IF (M_TIPOMOV <= '50' AND M_CUSTO > 0 AND M_QTD > 0) THEN
      NOVOMEDIO = FMEDIO_MVGERAL(ESTOQUE, MEDIO, M_TIPOMOV, M_QTD, M_CUSTO);
    ELSE
      NOVOMEDIO = MEDIO;
    /* Only the ledger's own columns change: the update trigger has nothing
       to re-process for them. */
    IF (PDESLOCA <> 0 AND M_DATA < AMANHA) THEN
      UPDATE MVGERAL SET ESTOQANT = :ESTOQUE, PRECMEDANT = :MEDIO, PRECOMEDIO = :NOVOMEDIO,
             SEQUENCIA = :M_SEQ + :PDESLOCA
       WHERE CURRENT OF LINHA;
    ELSE IF (M_ESTOQANT IS DISTINCT FROM ESTOQUE OR M_MEDANT IS DISTINCT FROM MEDIO
             OR M_MEDIO IS DISTINCT FROM NOVOMEDIO OR M_SEQ IS DISTINCT FROM NOVASEQ) THEN
      UPDATE MVGERAL SET ESTOQANT = :ESTOQUE, PRECMEDANT = :MEDIO, PRECOMEDIO = :NOVOMEDIO, SEQUENCIA = :NOVASEQ
       WHERE CURRENT OF LINHA;
    IF (M_TIPOMOV > '50') THEN
      ESTOQUE = ESTOQUE - M_QTD;
    ELSE
      ESTOQUE = ESTOQUE + M_QTD;
    MEDIO = NOVOMEDIO;
  END

  UPDATE COMPPROD SET PRECOMEDIO = :MEDIO
   WHERE CODEMPRESA = :PCODEMPRESA AND CODPROD = :PCODPROD AND CODGRADE = :PCODGRADE
     AND PRECOMEDIO IS DISTINCT FROM :MEDIO;
END
