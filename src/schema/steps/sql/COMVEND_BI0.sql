BEGIN
  /* Every commission row takes the next number, whatever it carries. */
  NEW.ID = GEN_ID(G_COMVEND, 1);
END
