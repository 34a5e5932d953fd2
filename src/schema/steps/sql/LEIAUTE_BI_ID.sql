BEGIN
  /* A layout written without its number takes the next one. */
  IF (NEW.IDLEIAUTE IS NULL OR NEW.IDLEIAUTE = 0) THEN
    NEW.IDLEIAUTE = GEN_ID(GEN_IDLEIAUTE, 1);
END
