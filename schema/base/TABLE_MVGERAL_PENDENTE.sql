-- Walks of the stock ledger put off to the end of a document's writes: per
-- product, grade and branch, the earliest day to walk from. Each transaction
-- sees only its own rows.
CREATE GLOBAL TEMPORARY TABLE MVGERAL_PENDENTE (
    CODEMPRESA CHAR2,
    CODPROD CHAR6,
    CODGRADE CHAR4,
    DT_MOVIMENTO DATA NOT NULL,
    CONSTRAINT PK_MVGERAL_PENDENTE PRIMARY KEY (CODEMPRESA, CODPROD, CODGRADE)
) ON COMMIT DELETE ROWS;
